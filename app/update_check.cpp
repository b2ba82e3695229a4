/*
 * Carries out the update check's window-free steps. It picks the version file's address, reads a
 * bounded start of the answer through the toolkit's URL classes, cuts that down to a short
 * printable first line, and compares its four numbers with the program's own.
 */
#include "app/update_check.h"

#include <cstdlib>
#include <memory>

#include <wx/protocol/protocol.h>
#include <wx/stream.h>
#include <wx/url.h>

#include "data/maker_addresses.h"
#include "data/version_text.h"

wxString version_file_address()
{
    const char* chosen = std::getenv("TREVALO_UPDATE_URL");
    // An empty value counts as unset, so it falls back to the built-in address.
    if (chosen != nullptr && *chosen != '\0')
        return wxString::FromUTF8(chosen);
    return wxString::FromUTF8(maker_version_file_address);
}

t_version_fetch fetch_version_file(const wxString& address, std::string& text)
{
    text.clear();
    wxURL url(address);
    if (url.GetError() != wxURL_NOERR)
        return t_version_fetch::bad_address;
    // The timeout is set before GetInputStream, which opens the connection.
    url.GetProtocol().SetTimeout(version_fetch_timeout_seconds);
    // The unique_ptr frees the stream on every return below.
    std::unique_ptr<wxInputStream> stream(url.GetInputStream());
    if (!stream || !stream->IsOk())
        return t_version_fetch::unreadable;
    char buffer[version_answer_limit];
    std::size_t total = 0;
    // Read may return fewer bytes than asked, so the loop keeps going until the buffer is full or
    // LastRead is 0 (end or error). For example, a 300-byte answer yields 256 bytes and the rest
    // stays unread.
    while (total < sizeof buffer) {
        stream->Read(buffer + total, sizeof buffer - total);
        const std::size_t got = stream->LastRead();
        if (got == 0)
            break;
        total += got;
    }
    text.assign(buffer, total);
    return t_version_fetch::read;
}

std::string shown_version_text(const std::string& answer)
{
    std::string shown;
    for (char c : answer) {
        // Stops at the first line break, so "2021.10.01.0\r\nmore" shows as "2021.10.01.0". Bytes
        // past the limit are dropped, but the scan still runs on to the line's end.
        if (c == '\n' || c == '\r')
            break;
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && shown.size() < shown_version_limit)
            shown += c;
    }
    return shown;
}

t_version_verdict judge_version(const std::string& shown_text, const char* program_version)
{
    int file[4] = {0, 0, 0, 0};
    // Either text failing to parse gives incomplete. An equal version falls to latest.
    if (!parse_version(shown_text.c_str(), file[0], file[1], file[2], file[3]))
        return t_version_verdict::incomplete;
    int own[4] = {0, 0, 0, 0};
    if (!parse_version(program_version, own[0], own[1], own[2], own[3]))
        return t_version_verdict::incomplete;
    return is_newer_version(file[0], file[1], file[2], file[3], own[0], own[1], own[2], own[3])
               ? t_version_verdict::newer
               : t_version_verdict::latest;
}
