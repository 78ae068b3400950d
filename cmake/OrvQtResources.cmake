# orv_embed_resources(TARGET program PREFIX name DESCRIPTION text [ICON image.png]
#                     [BITMAPS image.png ...])
# Embeds the program's images as Qt resources: the image STEM.png is ":/PREFIX/STEM.png", the
# name the window layer loads it by. cmake/OrvWin32Resources.cmake is the same call for the
# Win32 backend; DESCRIPTION goes only into the Windows version information.
function(orv_embed_resources)
    cmake_parse_arguments(R "" "TARGET;PREFIX;ICON;DESCRIPTION" "BITMAPS" ${ARGN})
    set(files "")
    foreach(image ${R_ICON} ${R_BITMAPS})
        get_filename_component(name ${image} NAME)
        string(APPEND files "        <file alias=\"${name}\">${image}</file>\n")
    endforeach()
    set(collection ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources.qrc)
    file(CONFIGURE OUTPUT ${collection} CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n\
    <qresource prefix=\"/${R_PREFIX}\">\n${files}    </qresource>\n</RCC>\n")
    target_sources(${R_TARGET} PRIVATE ${collection})
    set_target_properties(${R_TARGET} PROPERTIES AUTORCC ON)
    target_link_libraries(${R_TARGET} PRIVATE Qt6::Core)
endfunction()
