#!/usr/bin/env bash
# What the system shows of Kerulino.exe's Japanese texts, in each locale given
# (an English one has the ANSI code page 1252, a Japanese one 932): the main
# window's title as the window manager gets it, the missing-file warning with
# the error after it, and a save warning, all as the game wrote them; and the
# greeting, whose texts the game draws itself, the same in every locale.
# Usage: check_texts_under_wine.sh <dist folder> <folder for screenshots> <message_box_text.exe> <locale>...
set -euo pipefail
dist=$(cd "$1" && pwd)
mkdir -p "$2"
shots=$(cd "$2" && pwd)
reader=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
shift 3

# shellcheck source=tests/windows/program_windows.sh
. "$(dirname "${BASH_SOURCE[0]}")/program_windows.sh"
begin_check "$shots" texts

title_expected='もちぽこりん'
save_warning_expected='もちぽこりん 警告
セーブデータファイル SaveData.dat が開けません。||＜ひとくちメモ＞|SaveData.dat が読み取り専用に|なっているとセーブ処理が失敗します。|プロパティで確認してください。'
missing_expected='もちぽこりん 警告
ファイル Frame.kr が開けません。||＜ひとくちメモ＞|Frame.kr は実行ファイル Kerulino.exe と|同じフォルダに存在しなければいけません。||Frame.kr は下記サイトでも入手可能です。|https://kerulino.example.org/'
stop_expected='もちぽこりん エラー
もちぽこりんの起動を|中止します。'

# Waits for a message box; screenshots it and prints its title and text,
# then answers it with OK.
read_box() {
  local shot=$1 text
  for _ in $(seq 1 150); do
    if text=$(wine "$reader" 2>/dev/null | tr -d '\r'); then
      sleep 1
      import -window root "$shot"
      wine "$reader" close >/dev/null 2>&1 || true
      printf '%s\n' "$text"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended without a message box"
    sleep 0.2
  done
  fail "no message box"
}

expect_text() {
  [ "$2" = "$3" ] || fail "$1: the system shows
$2
instead of
$3"
}

# Windows links Japanese glyphs to its interface font on every install
# (FontLink\SystemLink: Tahoma to MS UI Gothic among others), so a message box
# of a non-Japanese Windows draws Japanese; a Wine prefix has no such link.
# The check gives the prefix the one Windows has, with the gothic installed
# here, so that the screenshots of both locales can be read.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
  /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1 || fail "the font link could not be set"

for locale in "$@"; do
  export LANG=$locale LC_ALL=$locale
  name=${locale%%.*}
  rm -rf "$work/game" "$work/broken"
  mkdir "$work/game" "$work/broken"
  copy_game "$dist" "$work/game"
  cp "$dist"/Kerulino.exe "$dist"/Button.kr "$dist"/Pelko.kr "$dist"/Back.bmp "$work/broken/"
  # A folder where SaveData.dat should be: the game starts new, and a save fails.
  mkdir "$work/game/SaveData.dat"

  wine "$work/game/Kerulino.exe" >/dev/null 2>&1 &
  pid=$!
  read -r _ gx gy < <(wait_window 224 272 "greeting")
  sleep 2
  # The texts the game draws itself (TextOutA with Shift-JIS fonts): the
  # greeting is the same in every locale, outside its trembling caption.
  import -window root -crop "224x272+$gx+$gy" +repage "$shots/texts-$name-greeting.png"
  convert "$shots/texts-$name-greeting.png" -fill black -draw "rectangle 0,0 223,23" "$work/greeting-$name.png"
  if [ -n "${first_greeting:-}" ]; then
    d=$(compare -metric AE "$first_greeting" "$work/greeting-$name.png" null: 2>&1 || true)
    [ "$d" = 0 ] || fail "the greeting drawn in $locale differs from the one in $first_locale in $d pixels"
  else
    first_greeting=$work/first-greeting.png
    first_locale=$locale
    cp "$work/greeting-$name.png" "$first_greeting"
  fi
  click_at $((gx + 112)) $((gy + 272 - 22))
  read -r main bx by < <(wait_main_window 1)
  title=$(xprop -id "$main" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  expect_text "the main window's title in $locale" "$title" "$title_expected"
  # The save button (client 12..40 x 161..189).
  click_at $((bx + 26)) $((by + 175))
  expect_text "the save warning in $locale" "$(read_box "$shots/texts-$name-save-warning.png")" "$save_warning_expected"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  wine "$work/broken/Kerulino.exe" >/dev/null 2>&1 &
  pid=$!
  expect_text "the missing-file warning in $locale" "$(read_box "$shots/texts-$name-missing-file.png")" "$missing_expected"
  expect_text "the start's end in $locale" "$(read_box "$shots/texts-$name-stop.png")" "$stop_expected"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after the missing-file warning"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "$locale: the title, the missing-file warning, its end and a save warning read as written"
done
