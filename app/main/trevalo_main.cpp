// The program's entry: the toolkit runs the application object, whose
// start-up builds the main window (app/trvl_app.cpp).

#include <wx/app.h>

#include "app/trvl_app.h"

wxIMPLEMENT_APP_NO_MAIN(t_TRVL_app);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
