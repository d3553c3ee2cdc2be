#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests), and starts the
# menu VEK on the delivered data.
#   scripts/run.sh --sample [VEK arguments]
# starts it on the sample data set instead, made once in build/sample: data, its
# own settings folder, deployment settings (home prefecture, master password) and
# two folders the programs list as removable drives: media-in with the files to
# read, media-out (empty) for the programs that write. The delivered files and
# the user's settings stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
sample=no
if [ "${1:-}" = "--sample" ]; then
  sample=yes
  shift
fi
scripts/deps.sh
scripts/build.sh --run
if [ "$sample" = yes ]; then
  dir="$PWD/build/sample"
  # The layout of the set this script makes; a set of an older layout is made anew.
  layout=2
  if [ "$(cat "$dir/.complete" 2>/dev/null)" != "$layout" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/ini" "$dir/media-out"
    build/tools/vek_sampledata "$dir/data" --medium "$dir/media-in" --deploy "$dir/deploy.ini"
    printf '[DB]\nPATH=%s\nNAME=VEK.DAT\n' "$dir/data" > "$dir/ini/VEK.INI"
    printf '[DB]\nPATH=%s\nNAME=VEKENV.DAT\n' "$dir/data" > "$dir/ini/VEKENV.INI"
    echo "$layout" > "$dir/.complete"
  fi
  export VEK_INI_DIR="$dir/ini" VEK_DEPLOY_INI="$dir/deploy.ini"
  export VEK_MEDIA_ROOTS="$dir/media-in:$dir/media-out"
fi
exec build/bin/VEK "$@"
