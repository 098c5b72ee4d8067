// The argument vector the page's controls stand for, and the same as a
// line to type at a command prompt.
"use strict";

// controls: {I, R, S: booleans; printer: null (none) or the printer's name;
// added: [{option: "-r" or "-s", path}] in the order they were added}.
function argvOf(controls) {
  const args = [];
  if (controls.I) args.push("-I");
  if (controls.R) args.push("-R");
  if (controls.S) args.push("-S");
  if (controls.printer !== null) args.push("-p", controls.printer);
  for (const a of controls.added) args.push(a.option, a.path);
  return args;
}

function shellWord(word) {
  return /^[A-Za-z0-9_./:@%+=,-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
}

function commandLine(args) {
  return ["tavrin", ...args].map(shellWord).join(" ");
}

module.exports = { argvOf, commandLine };
