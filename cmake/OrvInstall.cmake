# Installation: the programs, a desktop entry with an icon for each window program, and the
# MIME types of the files they open, so that a double-click on a file starts the right program
# with it. Called once at the end of the top-level list, when every program's target exists;
# programs this build does not have are skipped.
#
# Every file belongs to an install component named after the Debian package that takes it:
# `orvanel` (the default, so a new program joins it with its install(TARGETS) line) or
# `orvanel-simulators`. `cmake --install BUILD --component NAME` installs one of them.

set(ORV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME orvanel)
set(ORV_SIMULATORS_COMPONENT orvanel-simulators)

# orv_install_desktop_entry(PROGRAM ICON): the program's desktop entry, its AppStream metainfo
# for the software centres (packaging/org.orvanel.PROGRAM.metainfo.xml), and its icon under the
# hicolor theme in the icon's own size (32 x 32) and in the theme's other sizes drawn beside it
# (packaging/icons/PROGRAM-SIZE.png).
function(orv_install_desktop_entry program icon)
    install(FILES ${ORV_PACKAGING_DIR}/${program}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${ORV_PACKAGING_DIR}/org.orvanel.${program}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    if(NOT EXISTS ${icon})
        message(WARNING "No icon for ${program}: ${icon} is missing")
    endif()
    file(GLOB theme_icons ${ORV_PACKAGING_DIR}/icons/${program}-*.png)
    foreach(image IN ITEMS ${icon} ${theme_icons})
        if(NOT EXISTS ${image})
            continue()
        endif()
        file(READ ${image} header LIMIT 24 HEX)
        # PNG: width and height as 32-bit big-endian numbers at bytes 16 and 20.
        string(SUBSTRING ${header} 32 8 width_hex)
        math(EXPR width "0x${width_hex}")
        install(FILES ${image} RENAME ${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${width}x${width}/apps)
    endforeach()
endfunction()

# Manual pages made from each program's --help by help2man (ORV_MAN_PAGES, for the packages).
option(ORV_MAN_PAGES "Make and install a manual page of each program with help2man" OFF)
if(ORV_MAN_PAGES)
    find_program(ORV_HELP2MAN help2man REQUIRED)
endif()

# orv_install_program(PROGRAM COMPONENT SUMMARY): installs PROGRAM when this build has it, into
# COMPONENT, with its manual page (SUMMARY is its one-line description there); adds it to the
# caller's `programs`.
function(orv_install_program program component summary)
    if(NOT TARGET ${program})
        return()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
    set(programs ${programs} ${program} PARENT_SCOPE)
    if(NOT ORV_MAN_PAGES OR WIN32)
        return()
    endif()
    # The window programs print their usage before they open a window, but need a Qt platform
    # to start: the offscreen one, so that the build needs no display.
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${ORV_HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${summary}
            --output=${page} $<TARGET_FILE:${program}>
        DEPENDS ${program}
        COMMENT "Manual page of ${program}"
        VERBATIM)
    add_custom_target(${program}_man ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

# The install rules, and with the tests the check of the installed tree (label unit).
function(orv_install_programs)
    set(programs)
    orv_install_program(orvanel orvanel "controller of a stabilised TVRO antenna")
    orv_install_program(tembrik orvanel "firmware updater of a TVRO antenna's units")
    # orvanel_console and tembrik_console are orvanel.com and tembrik.com, the console companions
    # of a Windows build's orvanel.exe and tembrik.exe.
    orv_install_program(orvanel_console orvanel "")
    orv_install_program(tembrik_console orvanel "")
    orv_install_program(orvanel-log orvanel "reader of the TVRO programs' traffic logs")
    orv_install_program(acu-sim ${ORV_SIMULATORS_COMPONENT}
        "emulated TVRO antenna control unit on a pseudo-terminal")
    orv_install_program(boot-sim ${ORV_SIMULATORS_COMPONENT}
        "emulated TVRO unit firmware and bootloader on a pseudo-terminal")
    # The check is a shell script over the Linux install tree.
    if(BUILD_TESTING AND NOT WIN32)
        add_test(NAME install_tree
            COMMAND ${ORV_PACKAGING_DIR}/tests/check_install.sh ${CMAKE_BINARY_DIR} ${programs})
        set_tests_properties(install_tree PROPERTIES LABELS unit TIMEOUT 120)
        # The packages' udev rule acts on FTDI adapters' ports only.
        add_test(NAME udev_rule COMMAND python3 ${ORV_PACKAGING_DIR}/tests/udev_rule_check.py
            ${CMAKE_SOURCE_DIR}/debian/orvanel.udev)
        set_tests_properties(udev_rule PROPERTIES LABELS unit TIMEOUT 60)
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
