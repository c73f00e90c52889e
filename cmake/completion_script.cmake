# Writes one shell completion script from the built program's own
# definitions: cmake -DAMORTIX=BIN -DSHELL_NAME=bash -DOUT=FILE -P completion_script.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${AMORTIX}" completion "${SHELL_NAME}" OUTPUT_FILE "${OUT}.new" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}.new")
  message(FATAL_ERROR "amortix completion ${SHELL_NAME} failed: ${status}")
endif()
file(RENAME "${OUT}.new" "${OUT}")
