# Puts the page's style, its "What's new", its scripts, the Worker's
# scripts, the WebAssembly module's script and the WebAssembly itself into
# the page template, making one file with nothing to fetch.
#   cmake -DNODE=node -DTEMPLATE=... -DSTYLE=... -DSCRIPTS="a.js;b.js;page.js" -DWORKER_SCRIPTS="run.js;worker.js"
#         -DMODULE=... -DWASM=... -DVERSION=... -DCOMMIT=... -DCHANGELOG=doc/changelog -DZOPFLI=... -DOUTPUT=...
#         -P assemble.cmake
# The page's scripts are CommonJS files (so that node tests them as they
# are): each, named by its path under web/, becomes one entry of a small table that their require() reads,
# in the order given, the last one being the page itself; the Worker's
# scripts are put together so too.
cmake_minimum_required(VERSION 3.20)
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
# Each part goes in gzip-compressed, as the packed text of web/packed.js
# (13 bits to two characters), which the page undoes with the
# browser's DecompressionStream (what it saves: the benchmark's row
# "tavrin.html, bytes"; doc/choices.md); each is compressed once, none
# inside another. ZOPFLI's gzip streams are some 5% smaller than zlib's
# best, and read by any gzip reader.
# The gzip header's time (bytes 4 to 7) is zeroed, so that every build
# gives the same page.
get_filename_component(work ${OUTPUT} DIRECTORY)
function(gzip_packed file var)
  execute_process(COMMAND ${ZOPFLI} -c ${file} OUTPUT_FILE ${work}/page-part.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ZOPFLI} could not compress ${file}")
  endif()
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/pack.js ${work}/page-part.gz ${work}/page-part.txt
    COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${work}/page-part.txt out)
  file(REMOVE ${work}/page-part.gz ${work}/page-part.txt)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# The scripts `sources` as one script, with `tail` run after the last, in
# `var`. Its bytes are UTF-8.
function(bundle sources tail name var)
  set(script "(function () {\n\"use strict\";\nconst modules = {};\nconst require = (name) => modules[name];\n")
  # Each is the source as it is, but the catalogues of the page's words,
  # which go as their values, their keys written once, first
  # (web/catalogues.js); the whole is shortened below, without comments.
  set(names "")
  set(i 0)
  foreach(source ${sources})
    file(RELATIVE_PATH base ${CMAKE_CURRENT_LIST_DIR} ${source})
    list(APPEND names ${base})
    file(READ ${source} text)
    file(WRITE ${work}/${name}.d/${i}.js "${text}")
    math(EXPR i "${i} + 1")
  endforeach()
  execute_process(COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/catalogues.js ${work}/${name}.d ${names}
    COMMAND_ERROR_IS_FATAL ANY)
  if(EXISTS ${work}/${name}.d/keys.js)
    file(READ ${work}/${name}.d/keys.js text)
    string(APPEND script "modules[\"./words/keys.js\"] = (() => {\nconst module = { exports: {} };${text}\nreturn module.exports;\n})();\n")
  endif()
  set(i 0)
  foreach(source ${sources})
    file(READ ${work}/${name}.d/${i}.js text)
    math(EXPR i "${i} + 1")
    file(RELATIVE_PATH base ${CMAKE_CURRENT_LIST_DIR} ${source})
    string(APPEND script "modules[\"./${base}\"] = (() => {\nconst module = { exports: {} };${text}\nreturn module.exports;\n})();\n")
  endforeach()
  string(APPEND script "${tail}})();\n")
  file(REMOVE_RECURSE ${work}/${name}.d)
  file(WRITE ${work}/${name} "${script}")
  shortened(${work}/${name} script)
  file(REMOVE ${work}/${name})
  set(${var} "${script}" PARENT_SCOPE)
endfunction()

# The text of the whole script `file`, its local names made short
# (web/shorten.js), in `var`.
function(shortened file var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_PATH} ${NODE} ${CMAKE_CURRENT_LIST_DIR}/shorten.js
    ${ARGN} ${file} ${work}/shortened.js COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${work}/shortened.js text)
  file(REMOVE ${work}/shortened.js)
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

gzip_packed(${WASM} wasm)
shortened(${MODULE} module)
bundle("${WORKER_SCRIPTS}" "" worker-script.js worker)
# "What's new": the changelog's newest entry, between its first line and
# its signature, each item of it one line, which the page makes a list
# item of.
file(READ ${CHANGELOG} news)
string(FIND "${news}" "\n\n -- " end)
string(FIND "${news}" "\n\n" start)
math(EXPR start "${start} + 2")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${news}" ${start} ${length} news)
string(REPLACE "\n    " " " news "${news}")
string(REPLACE "\n  * " "\n" news "${news}")
string(REGEX REPLACE "^  \\* " "" news "${news}")
# The page's style, its "What's new", the module's script and the Worker's
# scripts go in one compressed text with the page's scripts, before them,
# each ended by a character none of them holds (U+0001), which the page's
# first script sets in their places (the module's script and the Worker's
# as text/plain script elements, "tavrin-module" and "tavrin-worker",
# which web/program.js reads): one stream for all of them compresses
# better than one each, the page's run.js and the Worker's alike.
# The pickers are held (disabled in the markup) until the page's scripts
# are there to take a pick.
string(ASCII 1 end)
# The page's markup, from its header to its footer, goes first in that
# text, and the first script puts it in its place, so that the page's
# own words and elements travel compressed too; the footer, with the
# build's version and commit, stays in the page as it is.
string(FIND "${page}" "<body>\n" body_at)
string(FIND "${page}" "<footer>" footer_at)
math(EXPR from "${body_at} + 7")
math(EXPR length "${footer_at} - ${from}")
string(SUBSTRING "${page}" ${from} ${length} markup)
string(SUBSTRING "${page}" 0 ${from} before)
string(SUBSTRING "${page}" ${footer_at} -1 after)
set(page "${before}${after}")
bundle("${SCRIPTS}" "for (const held of document.querySelectorAll(\"[data-held]\")) held.disabled = false;\n" page-script.js scripts)
file(WRITE ${work}/page-script.js "${markup}${end}${style}${end}${news}${end}${module}${end}${worker}${end}${scripts}")
gzip_packed(${work}/page-script.js scripts)
file(REMOVE ${work}/page-script.js)
# Each part in an element of its own, which the browser does not run
# (the packed text holds no "<"); the page's style, "What's new" and
# scripts are expanded and set in place by the one script the page runs as
# it loads, so that nothing is decoded before the page is parsed (the
# benchmark's rows "DOMContentLoaded"; doc/choices.md). Until then the
# page's only style holds the page unseen, so that it is never shown
# without its style.
set(parts "")
foreach(part program:wasm scripts:scripts)
  string(REPLACE ":" ";" part "${part}")
  list(GET part 0 id)
  list(GET part 1 value)
  string(APPEND parts "<script type=\"application/octet-stream\" id=\"tavrin-${id}\">${${value}}</script>\n")
endforeach()
file(READ ${CMAKE_CURRENT_LIST_DIR}/packed.js unpacking)
set(script "(function () {
\"use strict\";
const module = { exports: {} };${unpacking}
const packed = module.exports.unpack(document.getElementById(\"tavrin-scripts\").textContent);
new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream(\"gzip\"))).text().then((text) => {
const [markup, style, news, moduleScript, workerScript, own] = text.split(\"\\u0001\");
document.body.insertAdjacentHTML(\"afterbegin\", markup);
document.getElementById(\"tavrin-style\").textContent = style;
const list = document.getElementById(\"news-list\");
for (const line of news.split(\"\\n\")) {
const item = document.createElement(\"li\");
item.textContent = line;
list.append(item);
}
for (const [id, part] of [[\"tavrin-module\", moduleScript], [\"tavrin-worker\", workerScript]]) {
const held = document.createElement(\"script\");
held.type = \"text/plain\";
held.id = id;
held.textContent = part;
document.head.append(held);
}
const script = document.createElement(\"script\");
script.textContent = own;
document.body.append(script);
});
})();")
file(WRITE ${work}/unpacking.js "${script}")
# The page holds this one as it is: ASCII, as the page's text is.
shortened(${work}/unpacking.js script --ascii)
file(REMOVE ${work}/unpacking.js)
string(REPLACE "@COMMIT@" "${COMMIT}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@PARTS@\n" "${parts}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
