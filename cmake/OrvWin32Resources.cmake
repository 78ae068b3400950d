# orv_embed_resources(TARGET program PREFIX name DESCRIPTION text [ICON image.png]
#                     [BITMAPS image.png ...])
# Compiles a Win32 resource script into the program: the manifest (common controls 6 for
# visual styles, DPI awareness), the version information Explorer shows under Properties ->
# Details (cmake/OrvVersionInfo.cmake: the project's version, the product name, DESCRIPTION, the
# file's own name), and the program's images made from the same PNG files as on Qt
# (cmake/OrvQtResources.cmake). An image ":/PREFIX/STEM.png" of the window layer is the resource
# PREFIX_STEM (platform/win32/resources.h): the icon as an ICON, the others as BITMAPs.
set(ORV_WIN32_MANIFEST ${CMAKE_SOURCE_DIR}/platform/win32/program.manifest)
set(ORV_PNG_TO_WIN32 ${CMAKE_SOURCE_DIR}/platform/win32/png_to_win32.py)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(orv_embed_resources)
    cmake_parse_arguments(R "" "TARGET;PREFIX;ICON;DESCRIPTION" "BITMAPS" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${R_TARGET}_resources)
    file(MAKE_DIRECTORY ${dir})
    set(script "1 24 \"${ORV_WIN32_MANIFEST}\"\n")
    orv_version_info_script(${R_TARGET} "${R_DESCRIPTION}" version_info)
    string(APPEND script "${version_info}")
    set(outputs ${ORV_WIN32_MANIFEST})
    foreach(kind icon bitmap)
        if(kind STREQUAL "icon")
            set(images ${R_ICON})
            set(statement ICON)
            set(extension ico)
        else()
            set(images ${R_BITMAPS})
            set(statement BITMAP)
            set(extension bmp)
        endif()
        foreach(image ${images})
            get_filename_component(stem ${image} NAME_WE)
            string(TOUPPER "${R_PREFIX}_${stem}" name)
            set(output ${dir}/${stem}.${extension})
            add_custom_command(OUTPUT ${output}
                COMMAND Python3::Interpreter ${ORV_PNG_TO_WIN32} ${kind} ${image} ${output}
                DEPENDS ${image} ${ORV_PNG_TO_WIN32} VERBATIM)
            string(APPEND script "${name} ${statement} \"${output}\"\n")
            list(APPEND outputs ${output})
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${dir}/resources.rc CONTENT "${script}")
    set_source_files_properties(${dir}/resources.rc PROPERTIES OBJECT_DEPENDS "${outputs}")
    target_sources(${R_TARGET} PRIVATE ${dir}/resources.rc)
endfunction()
