// The page's scripts as the page carries them: without their comments
// and without the blanks that only served reading. Each script is read
// by a JavaScript parser (acorn), so that a "//" in a string, a template
// or a regular expression is never taken for a comment; the tokens are
// kept byte for byte, and between two of them goes a line end where the
// source had one (in blanks or in a comment: automatic semicolons depend
// on it), else a blank where the two would otherwise run together, else
// nothing. The sources keep their comments; only the packed copy goes
// without.
//   node web/strip.js OUT_DIR a.js b.js ...   ->  OUT_DIR/0.js, OUT_DIR/1.js, ...
"use strict";

// Debian's packaged modules lie in /usr/share/nodejs, where node finds
// them through NODE_PATH; without it, there.
let acorn;
try {
  acorn = require("acorn");
} catch {
  acorn = require("/usr/share/nodejs/acorn");
}

const OPTIONS = { ecmaVersion: "latest", sourceType: "script", allowReturnOutsideFunction: true, allowHashBang: true };
const LINE_END = /[\n\r\u2028\u2029]/;
const WORD = /[\w$#\\\u0080-\uffff]/;
// Two characters that, side by side, would make another token or a
// comment: "+ +b" and "++", "/ /x/" and "//", "< !--" and "<!--", "-- >"
// and "-->".
const JOINS = new Set(["++", "--", "//", "/*", "<!", "->"]);

// The tokens of `text`, each with its start and end, and its comments.
function tokensOf(text) {
  const tokens = [];
  const comments = [];
  acorn.parse(text, { ...OPTIONS, onToken: tokens, onComment: comments });
  tokens.pop(); // the end of the input
  return { tokens, comments };
}

// What goes between two tokens, `before` and `after`, where the source
// had `gap` (blanks and comments only).
function between(gap, before, after, text) {
  if (gap === "") return "";
  if (LINE_END.test(gap)) return "\n";
  const last = text[before.end - 1];
  const first = text[after.start];
  if (WORD.test(last) && WORD.test(first)) return " ";
  if (JOINS.has(last + first)) return " ";
  // 1 .toString(): a number followed by a dot.
  if (before.type.label === "num" && first === ".") return " ";
  return "";
}

// `text` without its comments and the blanks that only served reading.
function strip(text) {
  const { tokens, comments } = tokensOf(text);
  let out = "";
  let at = 0;
  let c = 0;
  const ends = [];
  for (let i = 0; i < tokens.length; ++i) {
    const token = tokens[i];
    // The gap must hold nothing but blanks and comments.
    let gap = "";
    let from = at;
    while (c < comments.length && comments[c].end <= token.start) {
      const comment = comments[c++];
      if (comment.start < at) continue;
      gap += text.slice(from, comment.start) + (LINE_END.test(text.slice(comment.start, comment.end)) ? "\n" : " ");
      from = comment.end;
    }
    gap += text.slice(from, token.start);
    if (/\S/.test(gap)) {
      throw new Error("between tokens at " + at + " and " + token.start + ": " + JSON.stringify(gap));
    }
    if (i > 0) out += between(gap, tokens[i - 1], token, text);
    ends.push(i > 0 && LINE_END.test(gap));
    out += text.slice(token.start, token.end);
    at = token.end;
  }
  // The stripped script must be the same tokens as the source, with a
  // line end between the same two.
  const again = tokensOf(out).tokens;
  const same = again.length === tokens.length && again.every((t, i) =>
    t.type === tokens[i].type && out.slice(t.start, t.end) === text.slice(tokens[i].start, tokens[i].end) &&
    LINE_END.test(out.slice(i ? again[i - 1].end : 0, t.start)) === ends[i]);
  if (!same) throw new Error("the stripped script reads differently from its source");
  return out;
}

module.exports = { strip };

if (require.main === module) {
  const fs = require("node:fs");
  const path = require("node:path");
  const [outDir, ...sources] = process.argv.slice(2);
  fs.mkdirSync(outDir, { recursive: true });
  sources.forEach((source, i) => {
    try {
      fs.writeFileSync(path.join(outDir, i + ".js"), strip(fs.readFileSync(source, "utf8")));
    } catch (e) {
      process.stderr.write(source + ": " + e.message + "\n");
      process.exitCode = 1;
    }
  });
}
