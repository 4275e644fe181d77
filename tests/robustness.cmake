# Tests of the program under faults, bad input and load.

# Thousands of random edits of the number box, and where each navigation goes.
zantivo_add_test(tst_number_box_fuzz LIBS zantivo_test_support)
# xdg-open gets the address as its one argument, and its failures stay quiet.
zantivo_add_test(tst_page_launcher LIBS zantivo_test_wait zantivo_browser)
# 2,000 channel selections in a row: the last one plays, also with renderers
# ended on the way.
zantivo_add_test(tst_channel_load LIBS zantivo_test_support)

if(ZANTIVO_TEST_PORTAL_PORT)
    # 200 round trips through the tray icon on a real X server.
    zantivo_add_desktop_test(tray_cycles)
    # The longest test: started first, it ends about when the others do.
    set_tests_properties(desktop_tray_cycles PROPERTIES COST 1000)
endif()
