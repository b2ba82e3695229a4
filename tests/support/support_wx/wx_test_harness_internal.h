// Between the harness and the environment that starts the toolkit; tests use
// wx_test_harness.h.
#ifndef TREVALO_TESTS_SUPPORT_WX_TEST_HARNESS_INTERNAL_H
#define TREVALO_TESTS_SUPPORT_WX_TEST_HARNESS_INTERNAL_H

// The hook through which the modal drivers see every modal dialog.
void register_modal_hook();
void unregister_modal_hook();

#endif
