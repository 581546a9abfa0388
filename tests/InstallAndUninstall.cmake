# Installs the build into a temporary prefix under a home whose name has a space and letters beyond
# ASCII, checks that only what the program reads at run time is installed, then uninstalls it and
# checks that no file is left.
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DSCRATCH=<empty folder> -P InstallAndUninstall.cmake
# A quoted word is a word, never the name of a variable: the roads below are named as variables are.
cmake_policy(SET CMP0054 NEW)
set(prefix "${SCRATCH}/Jürgen Ölmann/.local")
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(wanted bin/tavro libexec/tavro/tavro-app libexec/tavro/tavro-forward.so libexec/tavro/tavro-fetch libexec/tavro/Tavro_Tavro.bundle/emoji.json
        libexec/tavro/Tavro_Tavro.bundle/tavro_linux.qm
        share/applications/tavro.desktop)
    if(NOT EXISTS "${prefix}/${wanted}")
        message(FATAL_ERROR "not installed: ${wanted}")
    endif()
endforeach()
# The forwarder is installed as the linker made it, with its execute bits.
execute_process(COMMAND test -x "${prefix}/libexec/tavro/tavro-forward.so" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the forwarder was installed without its execute bits")
endif()
foreach(unwanted desktop translations)
    if(EXISTS "${prefix}/libexec/tavro/Tavro_Tavro.bundle/${unwanted}")
        message(FATAL_ERROR "installed although the program never reads it: ${unwanted}")
    endif()
endforeach()
# The installed command finds what it runs in libexec: the application where no Tavro listens, the
# forwarder where a socket is there (a file nobody listens on). Either reads the argument and refuses
# it; the loader's log tells which of them ran.
set(home "${SCRATCH}/home")
set(runtime "${SCRATCH}/runtime")
set(loader "${SCRATCH}/loader")
string(SHA256 key "${home}")
string(SUBSTRING "${key}" 0 16 key)
foreach(road application forwarder)
    file(REMOVE_RECURSE "${loader}")
    file(MAKE_DIRECTORY "${home}" "${runtime}" "${loader}")
    if(road STREQUAL "forwarder")
        file(TOUCH "${runtime}/tavro-${key}.sock")
        # The loader needs the module readable only: `tavro` runs it whatever its execute bits.
        file(CHMOD "${prefix}/libexec/tavro/tavro-forward.so" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_RUNTIME_DIR=${runtime} QT_QPA_PLATFORM=offscreen
            LD_DEBUG=files LD_DEBUG_OUTPUT=${loader}/log "${prefix}/bin/tavro" mailto:someone@example.test
        RESULT_VARIABLE status ERROR_VARIABLE said)
    if(NOT status EQUAL 1 OR NOT said STREQUAL "Tavro: not a web link or a file: mailto:someone@example.test\n")
        message(FATAL_ERROR "the installed tavro, to the ${road}, ended with ${status}: ${said}")
    endif()
    file(GLOB logs "${loader}/log.*")
    set(loaded "")
    foreach(log IN LISTS logs)
        file(READ "${log}" text)
        string(APPEND loaded "${text}")
    endforeach()
    string(FIND "${loaded}" "libexec/tavro/tavro-forward.so" forwarder)
    string(FIND "${loaded}" "libQt6Widgets" application)
    if(road STREQUAL "forwarder")
        set(missed ${forwarder})
        set(strayed ${application})
    else()
        set(missed ${application})
        set(strayed ${forwarder})
    endif()
    if(missed EQUAL -1 OR NOT strayed EQUAL -1)
        message(FATAL_ERROR "the installed tavro did not take the road to the ${road} alone")
    endif()
endforeach()
file(REMOVE_RECURSE "${home}" "${runtime}" "${loader}")

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${BUILD}/install_manifest.txt -P ${SOURCE}/cmake/TavroUninstall.cmake
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the uninstall failed")
endif()
file(GLOB_RECURSE left "${SCRATCH}/*")
if(left)
    message(FATAL_ERROR "left behind: ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
