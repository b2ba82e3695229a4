#pragma once

// The maker's addresses, shown in the about box and opened in the browser.
// Kept here only, so every window and message uses the same ones. They are
// placeholders under the reserved ".invalid" domain until the real addresses
// are known, so nothing ever reaches a real host by accident.

// The web site: the about box's link and its terms button open it.
constexpr const char* maker_web_site_address = "https://www.trevalo.invalid/";
// The contact e-mail address.
constexpr const char* maker_contact_email = "support@trevalo.invalid";
// The product's page: the updates window's Download button opens it.
constexpr const char* maker_product_page_address = "https://www.trevalo.invalid/download/";
// The version file of the update check (plain HTTP: the answer is checked,
// never trusted).
constexpr const char* maker_version_file_address = "http://www.trevalo.invalid/version/trvl_version.txt";
