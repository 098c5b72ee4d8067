# Puts the page's style, its scripts, the Worker's scripts, the
# WebAssembly module's script and the WebAssembly itself into the page
# template, making one file with nothing to fetch.
#   cmake -DTEMPLATE=... -DSTYLE=... -DSCRIPTS="a.js;b.js;page.js" -DWORKER_SCRIPTS="run.js;worker.js"
#         -DMODULE=... -DWASM=... -DVERSION=... -DCOMMIT=... -DCHANGELOG=doc/changelog -DOUTPUT=...
#         -P assemble.cmake
# The page's scripts are CommonJS files (so that node tests them as they
# are): each, named by its path under web/, becomes one entry of a small table that their require() reads,
# in the order given, the last one being the page itself; the Worker's
# scripts are put together so too.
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
# A rule's last declaration needs no semicolon.
string(REPLACE ";}" "}" style "${style}")
# Each part goes in gzip-compressed, as base64 text, which the page
# undoes with the browser's DecompressionStream (what it saves: the
# benchmark's row "tavrin.html, bytes"; doc/choices.md); each is
# compressed once, none inside another.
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

# The scripts `sources` as one script, with `tail` run after the last,
# gzip-compressed as base64 in `var`. Its bytes are UTF-8.
function(bundle sources tail name var)
  set(script "(function () {\n\"use strict\";\nconst modules = {};\nconst require = (name) => modules[name];\n")
  foreach(source ${sources})
    page_text(${source} text)
    file(RELATIVE_PATH base ${CMAKE_CURRENT_LIST_DIR} ${source})
    string(APPEND script "modules[\"./${base}\"] = (() => {\nconst module = { exports: {} };${text}\nreturn module.exports;\n})();\n")
  endforeach()
  string(APPEND script "${tail}})();\n")
  file(WRITE ${work}/${name} "${script}")
  gzip_base64(${work}/${name} out)
  file(REMOVE ${work}/${name})
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

gzip_base64(${WASM} wasm)
gzip_base64(${MODULE} module)
bundle("${WORKER_SCRIPTS}" "" worker-script.js worker)
# The pickers are held (disabled in the markup) until the page's scripts
# are there to take a pick.
bundle("${SCRIPTS}" "for (const held of document.querySelectorAll(\"[data-held]\")) held.disabled = false;\n" page-script.js scripts)
# Each part in an element of its own, which the browser does not run
# (base64 holds no "<"); the page's scripts are expanded and run by the
# one script the page runs as it loads, so that nothing is decoded before
# the page is shown (the benchmark's rows "DOMContentLoaded"; doc/choices.md).
set(parts "")
foreach(part program:wasm module:module worker:worker scripts:scripts)
  string(REPLACE ":" ";" part "${part}")
  list(GET part 0 id)
  list(GET part 1 value)
  string(APPEND parts "<script type=\"application/octet-stream\" id=\"tavrin-${id}\">${${value}}</script>\n")
endforeach()
set(script "(function () {
\"use strict\";
const text = atob(document.getElementById(\"tavrin-scripts\").textContent);
const packed = new Uint8Array(text.length);
for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream(\"gzip\"))).text().then((own) => {
const script = document.createElement(\"script\");
script.textContent = own;
document.body.append(script);
});
})();")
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
string(REPLACE "@PARTS@\n" "${parts}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
