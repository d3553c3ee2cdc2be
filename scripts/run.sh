#!/usr/bin/env bash
# Installs what is missing, builds, and starts the menu VEK on the delivered data.
#   scripts/run.sh --sample [VEK arguments]
# starts it on the sample data set instead: made once in build/sample (data,
# its own settings folder, deployment settings and a medium folder); the
# delivered files and the user's settings stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
sample=no
if [ "${1:-}" = "--sample" ]; then
  sample=yes
  shift
fi
scripts/deps.sh
scripts/build.sh
if [ "$sample" = yes ]; then
  dir="$PWD/build/sample"
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/ini"
    build/tools/vek_sampledata "$dir/data" --medium "$dir/media"
    printf '[DB]\nPATH=%s\nNAME=VEK.DAT\n' "$dir/data" > "$dir/ini/VEK.INI"
    printf '[DB]\nPATH=%s\nNAME=VEKENV.DAT\n' "$dir/data" > "$dir/ini/VEKENV.INI"
    printf '[SYSTEM]\nKENCD=27\n' > "$dir/deploy.ini"
    touch "$dir/.complete"
  fi
  export VEK_INI_DIR="$dir/ini" VEK_DEPLOY_INI="$dir/deploy.ini" VEK_MEDIA_ROOTS="$dir/media"
fi
exec build/bin/VEK "$@"
