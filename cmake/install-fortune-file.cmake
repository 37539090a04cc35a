# Installs the sample fortune file beside the program, unless a fortune file is already
# there: reinstalling over a user's own sayings keeps them.
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}/fortunes.ini")
if(EXISTS "${destination}")
    message(STATUS "Keeping: ${destination}")
else()
    # file(INSTALL) adds DESTDIR itself.
    file(INSTALL "${SOURCE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${PROGRAM_DIR}")
endif()
