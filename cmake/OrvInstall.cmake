# Installation: the programs, a desktop entry with an icon for each window program, and the
# MIME types of the files they open, so that a double-click on a file starts the right program
# with it. Called once at the end of the top-level list, when every program's target exists;
# programs this build does not have are skipped.

set(ORV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# orv_install_desktop_entry(PROGRAM ICON): the program's desktop entry and its icon under the
# hicolor theme, in the icon's own size.
function(orv_install_desktop_entry program icon)
    install(FILES ${ORV_PACKAGING_DIR}/${program}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    if(EXISTS ${icon})
        file(READ ${icon} header LIMIT 24 HEX)
        # PNG: width and height as 32-bit big-endian numbers at bytes 16 and 20.
        string(SUBSTRING ${header} 32 8 width_hex)
        math(EXPR width "0x${width_hex}")
        install(FILES ${icon} RENAME ${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${width}/apps)
    else()
        message(WARNING "No icon for ${program}: ${icon} is missing")
    endif()
endfunction()

# The install rules, and with the tests the check of the installed tree (label unit).
function(orv_install_programs)
    set(programs)
    # orvanel_console and tembrik_console are orvanel.com and tembrik.com, the console companions
    # of a Windows build's orvanel.exe and tembrik.exe.
    foreach(program orvanel orvanel_console tembrik tembrik_console acu-sim boot-sim)
        if(TARGET ${program})
            install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
            list(APPEND programs ${program})
        endif()
    endforeach()
    # The check is a shell script over the Linux install tree.
    if(BUILD_TESTING AND NOT WIN32)
        add_test(NAME install_tree
            COMMAND ${ORV_PACKAGING_DIR}/tests/check_install.sh ${CMAKE_BINARY_DIR} ${programs})
        set_tests_properties(install_tree PROPERTIES LABELS unit TIMEOUT 120)
    endif()
    if(WIN32)
        return()  # desktop entries and MIME types are the Linux desktop's
    endif()
    if(TARGET orvanel)
        orv_install_desktop_entry(orvanel
            ${CMAKE_SOURCE_DIR}/controller/resources/images/icon.png)
    endif()
    if(TARGET tembrik)
        orv_install_desktop_entry(tembrik ${CMAKE_SOURCE_DIR}/updater/resources/images/icon.png)
    endif()
    if(TARGET orvanel OR TARGET tembrik)
        install(FILES ${ORV_PACKAGING_DIR}/orvanel-files.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    endif()
endfunction()
