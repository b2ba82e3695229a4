#pragma once

#include <string>

#include <wx/string.h>

// The update check's parts that need no window: where the version file is,
// fetching it, and what its text means.

// The version file's address: $TREVALO_UPDATE_URL when set and not empty,
// else the maker's address.
wxString version_file_address();

// At most this many bytes of the answer are read: a version is short, and
// the answer comes over plain HTTP from a server the program cannot vouch for.
constexpr std::size_t version_answer_limit = 256;
// The version shown from the file: at most this many characters.
constexpr std::size_t shown_version_limit = 32;
// How long the connection and each read may wait, in seconds.
constexpr int version_fetch_timeout_seconds = 5;

enum class t_version_fetch {
    bad_address,  // the address cannot be used
    unreadable,   // no answer, or not a good one (404, refused, timed out)
    read,         // `text` holds the start of the answer
};

// Fetches the file over HTTP (the toolkit's URL and HTTP classes), reading at
// most version_answer_limit bytes into `text`.
t_version_fetch fetch_version_file(const wxString& address, std::string& text);

// The first line of the answer with every byte that is not printable ASCII
// left out, cut to shown_version_limit characters.
std::string shown_version_text(const std::string& answer);

enum class t_version_verdict {
    incomplete,  // not four numbers
    newer,       // the file's version is greater than the program's
    latest,      // equal or older
};

t_version_verdict judge_version(const std::string& shown_text, const char* program_version);
