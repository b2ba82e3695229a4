#pragma once

#include <cstdint>
#include <string>

#include <wx/print.h>

struct t_parts_list;
struct t_interface_settings;

// The adhesive labels of a parts list (drawing/adhesive_labels.h) printed as
// rows x columns of labels a page, with the parts-label settings
// (demand_labels) of the interface settings. Made for one print or preview;
// owns neither the parts nor the settings.
class t_printout_adhesive_labels : public wxPrintout {
public:
    t_printout_adhesive_labels(const t_parts_list* parts, const t_interface_settings* settings,
                               const wxString& title);
    ~t_printout_adhesive_labels() override;

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

    // Today's date as the labels show it.
    static std::string format_date();

    const t_interface_settings* settings;  // not owned
    const t_parts_list* parts;             // not owned
    int32_t page_count;
    int64_t label_count;  // every part's quantity summed, a negative one as 0
};
