#!/usr/bin/env bash
# Writes the registry cases that windows_registry_test reads, each under its own key
#   HKCU\Software\ZestawakTests\<case>\Software\Literion\...
# with Wine's own `reg add`, and with registry_value_writer where exact byte sizes matter.
#   write_registry_cases.sh WRITER.EXE WINE-RUN...
set -euo pipefail
writer=$1
shift
wine_run=("$@")
base='HKCU\Software\ZestawakTests'
export LC_ALL=C.UTF-8 # names and data with Polish letters reach Wine as UTF-8

"${wine_run[@]}" reg delete "$base" /f >/dev/null 2>&1 || true

database() { echo "$base\\$1\\Software\\Literion\\Baza Danych"; }
options() { echo "$base\\$1\\Software\\Literion\\Ustawienia"; }
add() { "${wine_run[@]}" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
big=LiczbaDużychPktZaBYE
small=LiczbaMałychPktZaBYE
one=000000000000f03f # 1.0, least significant byte first

# no_keys: nothing is written at all.
add "$(database alias_missing)" Inny REG_SZ x
add "$(options alias_missing)" "$big" REG_BINARY "$one"
add "$(options alias_missing)" "$small" REG_DWORD 250

add "$(database alias_dword)" Alias REG_DWORD 7
add "$(options alias_dword)" "$big" REG_BINARY "$one"
add "$(options alias_dword)" "$small" REG_DWORD 250

for bad in "dword REG_DWORD 1" "four REG_BINARY 0000f03f" "ten REG_BINARY 000000000000f03f0000"; do
  read -r name type data <<<"$bad"
  add "$(database big_$name)" Alias REG_SZ TURNIEJ
  add "$(options big_$name)" "$big" "$type" "$data"
  add "$(options big_$name)" "$small" REG_DWORD 250
done

add "$(options small_text)" "$big" REG_BINARY "$one"
add "$(options small_text)" "$small" REG_SZ 250
add "$(options small_all_ones)" "$small" REG_DWORD 4294967295
add "$(options small_qword)" "$small" REG_QWORD 250
add "$(options big_minus)" "$big" REG_BINARY 00000000000004c0 # -2.5

add "$(database polish)" Alias REG_SZ 'Turniej Łódź–Żółw'
add "$(database expandable)" Alias REG_EXPAND_SZ '%USERPROFILE%\turniej'
add "$(database empty)" Alias REG_SZ ''
add "$(database lower_case_name)" alias REG_SZ NAZWA
# Keys are found without regard to case too.
add "$base\\lower_case_key\\software\\literion\\baza danych" Alias REG_SZ KLUCZ

# Exact sizes: no terminating zero, half a character, size 0, a zero inside, empty binary. The
# writer takes key paths under HKEY_CURRENT_USER.
user_key() { local key; key=$("$@"); echo "${key#HKCU\\}"; }
"${wine_run[@]}" "$writer" \
  "$(user_key database unterminated)" Alias 1 41004200 \
  "$(user_key database odd_size)" Alias 1 610062 \
  "$(user_key database size_zero)" Alias 1 - \
  "$(user_key database inner_zero)" Alias 1 6100620000006300 \
  "$(user_key database big_empty)" Alias 1 5a00 \
  "$(user_key options big_empty)" "$big" 3 - \
  "$(user_key options big_empty)" "$small" 4 fa000000
