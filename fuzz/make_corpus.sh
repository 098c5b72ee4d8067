#!/bin/bash
# Writes the seed corpus of each fuzz target under fuzz/corpus/, from the
# example season's files and a few hand-written texts. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")"
ex=../examples
rm -rf corpus
while read -r target; do mkdir -p "corpus/$target"; done < targets

# Option words, separated by zero bytes.
printf -- '-I\0-R\0-p\0pcl' > corpus/options/flags
printf -- '-IRSrrecords\0-s\0season.set\0--\0word' > corpus/options/cluster
printf -- '-R-\0-x\0-r' > corpus/options/errors

printf '4 Q 1:20.500,A. Driver,Some Team' > corpus/cheat_line/example
printf ',,2 R  -1:-30.0,,Holder,Team,extra' > corpus/cheat_line/odd
printf '2 Q 0:0.0,Zero,Time' > corpus/cheat_line/zero

cp $ex/records corpus/records_file/example
head -c 1000 $ex/records > corpus/records_file/short

# First byte: 0x80 for a season setups file, else the slot of a circuit file.
{ printf '\x80'; cat $ex/season.set; } > corpus/setup_files/season
{ printf '\x07'; cat $ex/monaco.set; } > corpus/setup_files/circuit

# First byte: flags and printer; then setups and lap records, slot by slot.
{ printf '\x07'; head -c 600 $ex/records; head -c 322 $ex/season.set; } > corpus/report/mixed

cp $ex/tavrin.ini corpus/config/example
# The config target runs in a folder of its own that holds the files s, r and c.
printf '%s\n' '# every line kind' "S=s" "R=r" "01=c" "21=c" "56=c" "00=c" \
  'C=2 Q 0:58.000,Fuzz Cheat,Own' 'C=bad' 'junk' '' 'S=never' > corpus/config/kinds
