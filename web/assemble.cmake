# Puts the page's style, the WebAssembly module's script, the WebAssembly
# itself (gzip-compressed, as base64 text) and the page's own scripts into the page
# template, making one file with nothing to fetch.
#   cmake -DTEMPLATE=... -DSTYLE=... -DSCRIPTS="a.js;b.js;page.js" -DMODULE=... -DWASM=...
#         -DPYTHON=... -DVERSION=... -DOUTPUT=... -P assemble.cmake
# The page's scripts are CommonJS files (so that node tests them as they
# are): each becomes one entry of a small table that their require() reads,
# in the order given, the last one being the page itself.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
# The style goes without its comments and indentation.
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "\n[ \t]*" "\n" style "${style}")
string(REGEX REPLACE "\n+" "\n" style "${style}")
file(READ ${MODULE} module)
# gzip with no name and no time in its header: the same bytes in any
# folder at any time.
execute_process(COMMAND ${PYTHON} -c
  "import gzip,sys; sys.stdout.buffer.write(gzip.compress(open(sys.argv[1],'rb').read(), 9, mtime=0))"
  ${WASM} OUTPUT_FILE ${OUTPUT}.wasm.gz COMMAND_ERROR_IS_FATAL ANY)
base64_of_file(${OUTPUT}.wasm.gz wasm)
file(REMOVE ${OUTPUT}.wasm.gz)

set(script "(function () {\n\"use strict\";\nconst modules = {};\nconst require = (name) => modules[name];\n")
foreach(source ${SCRIPTS})
  file(READ ${source} text)
  # Comments and indentation stay in the sources; the page goes without
  # whole-line comments, empty lines and leading blanks (no script of the
  # page has a string that runs over a line end).
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  get_filename_component(name ${source} NAME)
  string(APPEND script "modules[\"./${name}\"] = (() => {\nconst module = { exports: {} };${text}\nreturn module.exports;\n})();\n")
endforeach()
string(APPEND script "})();")
string(REPLACE "@WASM_BASE64@" "${wasm}" script "${script}")
# Inside a <script> element, "</script" would end it early.
foreach(part module script)
  string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
