# Puts the page's style, the WebAssembly module's script, the WebAssembly
# itself (as hexadecimal text) and the page's own script into the page
# template, making one file with nothing to fetch.
# The footer shows the version.
#   cmake -DTEMPLATE=... -DSTYLE=... -DSCRIPT=... -DMODULE=... -DWASM=... -DVERSION=... -DOUTPUT=... -P assemble.cmake
cmake_minimum_required(VERSION 3.20)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
file(READ ${MODULE} module)
file(READ ${WASM} wasm HEX)
string(REPLACE "@WASM_HEX@" "${wasm}" script "${script}")
# Inside a <script> element, "</script" would end it early.
foreach(part module script)
  string(FIND "${${part}}" "</script" at)
  if(NOT at EQUAL -1)
    string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
  endif()
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
