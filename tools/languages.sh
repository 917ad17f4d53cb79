#!/bin/sh
# Makes the README's language pictures: the pond with a partner fishing and the pick-up
# widget in, shown in a given text table each time.
#   tools/languages.sh [build/pond]
set -e
POND=${1:-build/pond}
cd "$(dirname "$0")/.."
for language in Arabic ChineseTraditional Pseudo; do
    "$POND" --headless --screen 540x960 --now 2026-03-01T09:00:00 --language "$language" \
        --script - <<SCRIPT
set Guide int 1
set TotalCoin int 2400
set LastTime str 03/01/2026
set Ava int 2
set FishSeatsArray str 1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1
wait 3s
tap Seat0
wait 1s
click Ava/Move
wait 50s
screenshot docs/language-$language.png
SCRIPT
done
