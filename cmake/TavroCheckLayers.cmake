# cmake -DMANIFEST=<written by tavro_check_layers> -DROOT=<source root> -P TavroCheckLayers.cmake
# Fails, naming each fault, when a file includes a "Tavro/..." header of a target its own target
# does not use, or one that no target lists, or when a file outside Tavro/Platform/Linux includes an
# X11 (xcb), fontconfig, malloc or D-Bus header: the rest of Tavro reaches those through Platform's
# facades.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

foreach(target IN LISTS TAVRO_TARGETS)
    foreach(file IN LISTS TAVRO_FILES_${target})
        set_property(GLOBAL PROPERTY "owner ${file}" ${target})
    endforeach()
endforeach()

# The system headers only Tavro/Platform/Linux includes.
set(system_headers "^(xcb/|X11/|fontconfig/|malloc\\.h$|QtDBus|QDBus)")
set(faults "")
foreach(target IN LISTS TAVRO_TARGETS)
    foreach(file IN LISTS TAVRO_FILES_${target})
        string(FIND "${file}" "${ROOT}/Tavro/Platform/Linux/" linux_at)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
            if(header MATCHES "^Tavro/")
                get_property(owner GLOBAL PROPERTY "owner ${ROOT}/${header}")
                if(NOT owner)
                    string(APPEND faults "\n  ${file}: ${header} is in no target")
                elseif(NOT owner IN_LIST TAVRO_USES_${target})
                    string(APPEND faults
                        "\n  ${file}: ${target} includes ${header} of ${owner}, which it does not link")
                endif()
            elseif(header MATCHES "${system_headers}" AND NOT linux_at EQUAL 0)
                string(APPEND faults "\n  ${file}: ${header} is a system header that only Tavro/Platform/Linux includes")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "A layer includes what it may not use (link the layer, call up through a "
        "callback or a signal, or reach the system through a facade of Platform):${faults}")
endif()
