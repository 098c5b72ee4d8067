# Writes a text file with CR LF line ends, as Windows editors show it:
# INPUT as it is, or rendered as a plain-text manual when GROFF is given.
#   cmake -DINPUT=FILE -DOUTPUT=FILE [-DGROFF=PROGRAM] -P dos_text.cmake
cmake_minimum_required(VERSION 3.20)
if(GROFF)
  # Plain ASCII without overstrikes, bold or underlining.
  execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou ${INPUT}
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff failed on ${INPUT}")
  endif()
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
