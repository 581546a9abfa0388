# Runs the layer check on a small tree of two layers, Lower and Upper (which links Lower): Upper's
# include of Lower passes, Lower's include of Upper and an include of a header no layer lists fail,
# each named, and so does each X11, fontconfig, malloc or D-Bus header included outside
# Tavro/Platform/Linux, where Lower's System.cpp includes them all.
#   cmake -DSOURCE=<source folder> -DSCRATCH=<empty folder> -P LayerCheck.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(WRITE "${SCRATCH}/Tavro/Lower/Lower.h" "#pragma once\n")
file(WRITE "${SCRATCH}/Tavro/Upper/Upper.h" "#pragma once\n#include \"Tavro/Lower/Lower.h\"\n")
set(system_headers xcb/xcb.h X11/Xlib.h fontconfig/fontconfig.h malloc.h QDBusConnection QtDBus/QDBusMessage)
set(system_includes "")
foreach(header IN LISTS system_headers)
    string(APPEND system_includes "#include <${header}>\n")
endforeach()
file(WRITE "${SCRATCH}/Tavro/Platform/Linux/System.cpp" "${system_includes}")
set(manifest "${SCRATCH}/manifest.cmake")
file(WRITE "${manifest}" "set(TAVRO_TARGETS Lower Upper)
set(TAVRO_FILES_Lower ${SCRATCH}/Tavro/Lower/Lower.h ${SCRATCH}/Tavro/Lower/Lower.cpp
    ${SCRATCH}/Tavro/Platform/Linux/System.cpp)
set(TAVRO_USES_Lower Lower)
set(TAVRO_FILES_Upper ${SCRATCH}/Tavro/Upper/Upper.h)
set(TAVRO_USES_Upper Upper Lower)
")

# Runs the check with Lower.cpp holding `includes`; sets `output` and `failed`.
function(check includes)
    file(WRITE "${SCRATCH}/Tavro/Lower/Lower.cpp" "${includes}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DROOT=${SCRATCH}
        -P ${SOURCE}/cmake/TavroCheckLayers.cmake
        OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
    set(output "${out}" PARENT_SCOPE)
    set(failed ${result} PARENT_SCOPE)
endfunction()

check("#include \"Tavro/Lower/Lower.h\"\n#include <QString>\n#include <sys/stat.h>\n")
if(failed)
    message(FATAL_ERROR "a layer's include of its own header, Qt's or the system's was refused:\n${output}")
endif()

check("#include \"Tavro/Lower/Lower.h\"\n  #  include <Tavro/Upper/Upper.h>\n")
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(NOT failed OR NOT output MATCHES "Lower.cpp: Lower includes Tavro/Upper/Upper.h of Upper, which it does not link")
    message(FATAL_ERROR "an include up a layer passed:\n${output}")
endif()

check("#include \"Tavro/Lower/Missing.h\"\n")
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(NOT failed OR NOT output MATCHES "Lower.cpp: Tavro/Lower/Missing.h is in no target")
    message(FATAL_ERROR "an include of a header no layer lists passed:\n${output}")
endif()
foreach(header IN LISTS system_headers)
    check("#include \"Tavro/Lower/Lower.h\"\n#  include <${header}>\n")
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(NOT failed OR NOT output MATCHES "Lower.cpp: ${header} is a system header that only Tavro/Platform/Linux includes")
        message(FATAL_ERROR "an include of ${header} outside Tavro/Platform/Linux passed:\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
