# Tests of the program under faults and bad input.
zantivo_add_test(tst_number_box_fuzz LIBS zantivo_test_support)
zantivo_add_test(tst_page_launcher LIBS zantivo_test_support)
zantivo_add_test(tst_channel_load LIBS zantivo_test_support)

if(ZANTIVO_TEST_PORTAL_PORT)
    zantivo_add_desktop_test(tray_cycles)
endif()
