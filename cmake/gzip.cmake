# SPDX-FileCopyrightText: 2026 The Tavrik Fortune Teller authors
# SPDX-License-Identifier: MIT
# Compresses SOURCE into DESTINATION as Debian wants: at the best level, with no name or
# time stamp inside, so that the same file always gives the same bytes.
get_filename_component(directory "${DESTINATION}" DIRECTORY)
file(MAKE_DIRECTORY "${directory}")
execute_process(COMMAND gzip -9 -n -c "${SOURCE}" OUTPUT_FILE "${DESTINATION}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${SOURCE}")
endif()
