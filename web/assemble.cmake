# Puts the page's style, the WebAssembly module's script and the
# WebAssembly itself (both gzip-compressed, as base64 text) and the page's
# own scripts into the page
# template, making one file with nothing to fetch.
#   cmake -DTEMPLATE=... -DSTYLE=... -DSCRIPTS="a.js;b.js;page.js" -DINFLATE=inflate.js -DMODULE=... -DWASM=...
#         -DVERSION=... -DCOMMIT=... -DCHANGELOG=doc/changelog -DOUTPUT=... -P assemble.cmake
# The page's scripts are CommonJS files (so that node tests them as they
# are): each becomes one entry of a small table that their require() reads,
# in the order given, the last one being the page itself.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/base64.cmake)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
# The style goes without its comments and indentation, and without the
# blanks around its punctuation (no string of the style holds one of
# these with a blank beside it).
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "[ \t\n]*([{};,>])[ \t\n]*" "\\1" style "${style}")
string(REGEX REPLACE ": " ":" style "${style}")
# The WebAssembly and the module's script go in gzip-compressed, which the
# page undoes with the browser's DecompressionStream (what it saves: the
# benchmark's row "tavrin.html, bytes"; doc/choices.md).
# The gzip header's time (bytes 4 to 7) is zeroed, so that every build
# gives the same page.
get_filename_component(work ${OUTPUT} DIRECTORY)
function(gzip_base64 file var)
  file(ARCHIVE_CREATE OUTPUT ${work}/page-part.gz PATHS ${file} FORMAT raw COMPRESSION GZip
    COMPRESSION_LEVEL 9)
  file(READ ${work}/page-part.gz gzip HEX)
  file(REMOVE ${work}/page-part.gz)
  string(SUBSTRING "${gzip}" 0 8 head)
  string(SUBSTRING "${gzip}" 16 -1 rest)
  base64_of_hex("${head}00000000${rest}" out)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()
gzip_base64(${WASM} wasm)
gzip_base64(${MODULE} module)

# A script as the page holds it. Comments and indentation stay in the
# sources; the page goes without whole-line comments, empty lines and
# leading blanks (no script of the page has a string that runs over a
# line end), and without the comments after a line's code, after its
# ; , { ( or [ (in no string of the page's scripts is one of these
# followed by //); each is strict as the whole script is.
function(page_text source var)
  file(READ ${source} text)
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "([;,{([])[ \t]+//[^\n]*" "\\1" text "${text}")
  string(REPLACE "\n\"use strict\";\n" "\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

set(script "(function () {\n\"use strict\";\nconst modules = {};\nconst require = (name) => modules[name];\n")
foreach(source ${SCRIPTS})
  page_text(${source} text)
  get_filename_component(name ${source} NAME)
  string(APPEND script "modules[\"./${name}\"] = (() => {\nconst module = { exports: {} };${text}\nreturn module.exports;\n})();\n")
endforeach()
string(APPEND script "})();")
string(REPLACE "@WASM_GZIP_BASE64@" "${wasm}" script "${script}")
string(REPLACE "@MODULE_GZIP_BASE64@" "${module}" script "${script}")
# That script goes in gzip-compressed too, as base64, expanded by a small
# script of ours (inflate.js) that runs it at once, as the page's own
# script element would (doc/choices.md has the figures). Its bytes are
# UTF-8.
file(WRITE ${work}/page-script.js "${script}")
gzip_base64(${work}/page-script.js packed)
file(REMOVE ${work}/page-script.js)
page_text(${INFLATE} inflate)
set(script "(function () {\n\"use strict\";\nconst module = { exports: {} };${inflate}
const packed = Uint8Array.from(atob(\"${packed}\"), (c) => c.charCodeAt(0));
const script = document.createElement(\"script\");
script.textContent = new TextDecoder().decode(module.exports.inflate(packed, 10));
document.body.append(script);
})();")
# Inside a <script> element, "</script" would end it early.
string(REPLACE "</script" "<\\/script" script "${script}")
# "What's new": the changelog's newest entry, between its first line and
# its signature, each item of it one list item.
file(READ ${CHANGELOG} news)
string(FIND "${news}" "\n\n -- " end)
string(FIND "${news}" "\n\n" start)
math(EXPR start "${start} + 2")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${news}" ${start} ${length} news)
string(REPLACE "&" "&amp;" news "${news}")
string(REPLACE "<" "&lt;" news "${news}")
string(REPLACE ">" "&gt;" news "${news}")
string(REPLACE "\n    " " " news "${news}")
string(REPLACE "\n  * " "</li>\n<li>" news "${news}")
string(REGEX REPLACE "^  \\* " "<li>" news "${news}")
string(REPLACE "@NEWS@" "${news}</li>" page "${page}")
string(REPLACE "@COMMIT@" "${COMMIT}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
