# The version information Explorer shows under Properties -> Details of a Windows program: the
# project's version, the product name, a description and the file's own name. Window programs get
# it with their other resources (cmake/OrvWin32Resources.cmake); a program without resources of
# its own through orv_embed_version_info. Other systems keep no such record: the call does
# nothing there.

# orv_embed_version_info(TARGET program DESCRIPTION text): compiles the VERSIONINFO of program
# into it.
function(orv_embed_version_info)
    cmake_parse_arguments(V "" "TARGET;DESCRIPTION" "" ${ARGN})
    if(NOT WIN32)
        return()
    endif()
    orv_version_info_script(${V_TARGET} "${V_DESCRIPTION}" version_info)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${V_TARGET}_version.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "${version_info}")
    target_sources(${V_TARGET} PRIVATE ${script})
endfunction()

# orv_version_info_script(target description out_var): the VERSIONINFO statement of target, in
# US English with Unicode strings, its version the project's (missing fields are 0).
function(orv_version_info_script target description out_var)
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
        set(name ${target})
    endif()
    get_target_property(suffix ${target} SUFFIX)
    if(NOT suffix)
        set(suffix ${CMAKE_EXECUTABLE_SUFFIX})
    endif()
    set(fields)
    foreach(field MAJOR MINOR PATCH TWEAK)
        if("${PROJECT_VERSION_${field}}" STREQUAL "")
            list(APPEND fields 0)
        else()
            list(APPEND fields ${PROJECT_VERSION_${field}})
        endif()
    endforeach()
    list(JOIN fields "," numeric)
    set(${out_var} "1 VERSIONINFO
FILEVERSION ${numeric}
PRODUCTVERSION ${numeric}
FILEFLAGSMASK 0x3F
FILEFLAGS 0
FILEOS 0x40004
FILETYPE 1
FILESUBTYPE 0
BEGIN
    BLOCK \"StringFileInfo\"
    BEGIN
        BLOCK \"040904B0\"
        BEGIN
            VALUE \"CompanyName\", \"Orvanel\"
            VALUE \"FileDescription\", \"${description}\"
            VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
            VALUE \"InternalName\", \"${name}\"
            VALUE \"OriginalFilename\", \"${name}${suffix}\"
            VALUE \"ProductName\", \"Orvanel\"
            VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
        END
    END
    BLOCK \"VarFileInfo\"
    BEGIN
        VALUE \"Translation\", 0x409, 1200
    END
END
" PARENT_SCOPE)
endfunction()
