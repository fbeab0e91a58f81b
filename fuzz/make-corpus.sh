#!/usr/bin/env bash
# Writes the fuzzer's seed corpus into fuzz/corpus (replacing it): every
# keyword and nickname in statements of each word class, the number forms,
# the statements the dialogs and the panel compose, the parser's edge cases
# and a few runs of the clock, the panel and the log trimming.
#
# Lines of a file are steps; a line beginning with the byte 0x01 is a control
# step (the list is in HouseFuzzer.h).
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus"
rm -rf "$out"
mkdir -p "$out"

# put NAME LINE...: one file, one line per argument; a line's backslash
# escapes (\xNN) become bytes, since a shell string cannot hold a NUL.
put() {
  local name=$1
  shift
  printf '%b\n' "$@" >"$out/$name"
}

# Control steps, as escapes for put: C with the bytes after the 0x01, TICK
# with a count of ticks (never 11, whose byte would end the line). Q
# separates queued statements.
C() { printf '\\x01%s' "$1"; }
TICK() { C "\\x$(printf %02x $(($1 - 1)))"; }
Q='\x02'

# --- words -----------------------------------------------------------------
# System words: full keyword, nickname, a beginning between them.
systems=(airconditioning ai airc ac a/c A/C AC
         ambienttemperature am ambient
         computer com comp
         coffee cof coff
         fan f fa
         garagedoor g gar door DOOR
         heat h he
         music m mus
         securitysystem sec security
         thermostattemperature th te thermo)
for w in "${systems[@]}"; do
  put "system-${w//\//_}" "show kitchen $w" "on office $w" "set all $w 70" "off bedroom1 $w" "$w on" "open $w" \
      "speed livingroom $w 2" "volume pool $w 40" "brew kitchen $w" "$w"
done

areas=(all bedroom1 1be bedroom2 2be bedroom3 3be bedroom4 4be bedroom5 5be
       bathroom1 1ba bathroom2 2ba bathroom3 3ba bathroom4 4ba bathroom5 5ba
       basketballcourt ba bask diningroom din dining entertainmentroom ent enter
       kitchen k kit KITCHEN library libr libra livingroom lib office offi offic pool p po)
for w in "${areas[@]}"; do
  put "area-$w" "show $w heat" "on $w fan" "set $w te 72" "$w brew coffee" "speed $w f 2" "volume $w m 40" \
      "show $w computer" "off $w ac" "show $w am" "clean $w cof"
done

actions=(brew br bre clean cle clea close clo clos off on open op ope set show sh sho speed sp spe volume v vol)
for w in "${actions[@]}"; do
  put "action-$w" "$w kitchen fan" "$w kitchen coffee" "$w door" "$w sec" "$w all ac 68" "$w office computer" \
      "$w pool music 30" "$w bedroom1 heat" "$w"
done

# Words that no row accepts.
for w in fans airx bed bedroom bed1 bath se s al of o a tem temp sett liv living kitchens doors lib1; do
  put "unknown-$w" "on kitchen $w" "$w"
done

# --- numbers ---------------------------------------------------------------
numbers=(72 72.5 73.5 2.5 -0.5 7.2E1 7.2e1 . .5 5. -. +. +5 -5 0 -0 1E-400 1E400 2147483647 2147483648
         -2147483648 -2147483649 2147483647.4 2147483647.5 -2147483648.5 0.5 1.5 1E 1E+ 1E- .E1 E5 + - 72F 7,5
         0000000072 72.00000001 9.99999E9 1E9 1E10 3E0 0.3E1 100 101 50 49.5 90.5 89.5)
i=0
for n in "${numbers[@]}"; do
  i=$((i + 1))
  put "number-$(printf '%02d' $i)" "set kitchen heat $n" "speed kitchen fan $n" "volume pool music $n" \
      "set all thermostat $n" "$n" "show kitchen coffee $n" "on kitchen fan $n 2"
done

# --- composed statements ---------------------------------------------------
composed=(" off ac  bedroom1 " " off heat  bedroom1 " " bedroom1  heat set 68" " on heat  bedroom1 "
          " bedroom1 AC off" " bedroom1 Heat off" " bedroom1  AC set 78" " on ac  bedroom1 "
          " fan off  bedroom2 " " fan on  bedroom2 " " fan speed 3 bedroom2 " " fan speed 1 kitchen "
          " on music  kitchen " " off music  kitchen " " kitchen  volume music 55" " pool  volume music 0"
          " on computer  kitchen " " off computer  office " "kitchen brew coffee" "kitchen clean coffee"
          "entertainmentroom brew coffee" "office clean coffee"
          " open garagedoor " " close garagedoor " " on security " " off security ")
i=0
for s in "${composed[@]}"; do
  i=$((i + 1))
  put "composed-$(printf '%02d' $i)" "$s" "$(C '\xb0')$s"
done
# A dialog's Apply for every room and every dialog, with two settings each.
# Room 10's own byte would end the line; 28 names the same room.
for room in $(seq 0 17); do
  byte=$room
  [ "$room" -eq 10 ] && byte=28
  r=$(printf '\\x%02x' "$byte")
  put "dialogs-room$(printf '%02d' "$room")" \
      "$(C "\\xe0$r\\x01\\x12")" "$(C "\\xe0$r\\x02\\x1c")" "$(C "\\xe0$r\\x03\\x29")" \
      "$(C "\\xe1$r\\x01\\x02")" "$(C "\\xe1$r\\x02\\x03")" \
      "$(C "\\xe2$r\\x01\\x37")" "$(C "\\xe2$r\\x02\\x64")" \
      "$(C "\\xe3$r\\x01")" "$(C "\\xe3$r\\x02")" \
      "$(C "\\xe4$r\\x02")" "$(TICK 40)" "$(C "\\xe4$r\\x01")"
done

# --- the parser's and the validator's edge cases ---------------------------
edge=("on kitchen fan" "kitchen fan on" "fan on kitchen" "  SET   kitchen   HEAT   72  " "set kitchen heat 70 72"
      "on on kitchen fan" "fan heat kitchen on" "on kitchen pool fan" "fan f kitchen on" "on kitchen fan please"
      "xyz on on" "on all fan" "72" "" "   " "on	kitchen fan" "on kitchen	fan" "show bedroom1 ac"
      "set bedroom1 a/c 60" "off bedroom2 ac" "on kitchen heat" "on bathroom1 fan" "speed kitchen fan 4"
      "speed kitchen fan 2 7" "volume pool music 101" "on livingroom fan" "show office coffee"
      "clean office coffee" "clean all coffee" "on all ac" "show all computer" "set all thermostat 70"
      "set kitchen heat" "on kitchen heat 72" "kitchen heat 72" "open garagedoor" "open door kitchen"
      "on security 5" "show sec" "show all am" "show kitchen am 5" "set kitchen am 70" "show all te"
      "set kitchen te 95" "speed all fan 2" "show all fan" "show all music" "show all coffee" "on all computer"
      "on bedroom2 computer" "brew bedroom1 coffee" "brew all coffee" "volume all music 40" "speed kitchen fan"
      "volume kitchen music" "on kitchen music 40" "set kitchen fan" "open kitchen fan" "close kitchen coffee"
      "on music" "on fan" "kitchen" "on" "show" "set pool heat 50" "set pool ac 90" "set pool ac 49"
      "show basketballcourt heat" "on basketballcourt computer" "off heat all" "on heat bedroom5 70")
i=0
for s in "${edge[@]}"; do
  i=$((i + 1))
  put "edge-$(printf '%02d' $i)" "$s"
done
printf 'on kitchen fan\r\nshow\x00 kitchen fan\nsho\xe9 kitchen fan\n\xff\xfe\nON KITCHEN FAN\n' >"$out/bytes-01"
printf 'on kitchen fan\n\n\n \n\x01\n\x01' >"$out/bytes-02"
printf 'set kitchen heat 72\x00\nset kitchen heat \x0072\n' >"$out/bytes-03"

# --- the clock, the animation, the panel and the log -----------------------
put clock-coffee-old "brew kitchen coffee" "$(TICK 1)" "show kitchen coffee" "$(TICK 128)" "$(TICK 128)" \
    "$(TICK 128)" "show kitchen coffee" "$(TICK 16)" "show kitchen coffee" "brew kitchen coffee" "$(TICK 3)"
put clock-animation "on kitchen fan" "on kitchen computer" "brew office coffee" "$(C '\x80')" "$(TICK 5)" \
    "$(C '\x80')" "show office coffee" "$(TICK 1)" "$(C '\x80')" "off kitchen fan" "on kitchen fan" \
    "speed kitchen fan 1" "$(C '\x80')" "$(TICK 2)"
put clock-before-first-frame "$(C '\x80')" "on kitchen fan" "off livingroom fan" "on livingroom fan" "$(C '\x80')" \
    "speed kitchen fan 2" "$(TICK 1)" "off all fan" "on all fan"
put clock-locked "brew kitchen coffee" "on all fan" "$(C '\xc7')" "$(TICK 4)" "$(C '\xc0')" "show kitchen coffee"
put clock-ticked-while-off "on office computer" "$(C '\x80')" "$(TICK 7)" "$(C '\x80')" "off office computer" \
    "on office computer" "$(TICK 2)"
put panel-clicks "$(C '\x90')" "$(C '\x99')" "$(C '\x91')" "$(C '\x98')" "$(C '\x90')" "$(C '\x90')" "$(C '\x92')" \
    "$(C '\x9b')" "open door" "on sec" "$(C '\x91')"
put panel-clicks-unguarded "$(C '\x99')" "$(C '\x90')" "$(C '\x98')" "$(C '\x91')" "$(C '\x99')" "$(C '\x90')" \
    "$(C '\x91')" "$(C '\x98')"
put panel-typed "open garagedoor" "open garagedoor" "off security" "$(C '\x98')" "close door" "on security" \
    "$(C '\x99')"
put log-trim "$(C '\xaf')on kitchen fan" "$(C '\xa0')show pool music" "" "on kitchen fan"
# The log starts with one line; a statement with an empty answer adds one,
# others two. These bring it to exactly 500 and 501 lines before a submission.
put log-trim-at-500 "$(C '\xa0')kitchen heat 72" "$(C '\xae')show kitchen fan" "kitchen heat 72" "show kitchen fan" \
    "show kitchen fan" "show kitchen fan" "" "show kitchen fan"
put log-trim-at-501 "$(C '\xa0')kitchen heat 72" "$(C '\xae')show kitchen fan" "show kitchen fan" "show kitchen fan" \
    "show kitchen fan" "show kitchen fan"
put log-trim-blank-line "$(C '\xa0')kitchen heat 72" "$(C '\xae')show kitchen fan" "show kitchen fan" \
    "show kitchen fan" "" "   " "show kitchen fan"
put log-grows-by-queue "$(C '\xaf')xyz" "$(C '\xb0')on kitchen fan${Q}off kitchen fan" "$(C '\x90')" "$(C '\x91')" \
    "   " "show kitchen fan"
put queue-many "$(C '\xb0')on kitchen fan${Q}speed kitchen fan 2${Q}${Q}   ${Q}xyz"
put focus "$(C '\xd0')on kitchen fan" "show kitchen fan" "$(C '\xd0')"
# --- the dialogs through their models ------------------------------------------
# A session opens a dialog for a room (the first byte) and plays events on its
# controls, then applies. Thermostat events: 00 mode, 01 thumb (byte - 100),
# 02 thumb left, 03 typed text (length, bytes), 04 box entered, 05 box left,
# 06 up, 07 down, 08-0a the spinner's own steps (0a as 17, a byte that ends no
# line), 0b the range check, 0c shown.
therm=('\x04\x03\x019\x03\x0295\x05\x00\x01'
       '\x04\x03\x027.\x06\x07\x03\x00\x05\x01\x6e\x02\x00\x02\x0b'
       '\x03\x02-5\x0b\x08\x09\x01\x17\x09\x00\x17\x0c\x00\x00'
       '\x04\x03\x02,5\x05\x04\x03\x021e\x05\x04\x03\x025E\x05\x04\x03\x02+7\x05'
       '\x04\x03\x02\xc3\xa9\x0b\x04\x03\x0289\x06\x06\x06\x05\x03\x0251\x07\x07\x07\x05\x00\x01'
       '\x01\x00\x02\x01\x8c\x02\x04\x03\x01.\x06\x03\x02 5\x05\x00\x02'
       '\x03\x0272\x03\x0173\x03\x0290\x05\x00\x01\x03\x0250\x0b\x00\x02'
       '\x04\x03\x0399\x05\x03\x0249\x0b\x03\x02E5\x0b\x03\x0245\x05')
# Music: 00 power, 01 thumb (byte - 80), 02 thumb left, 03 right, 04 left,
# 05-07 the spinner's own steps.
music=('\x00\x01\x01\xe4\x03\x04\x01\x50\x04\x05\x06\x01\x06\x01\x07'
       '\x00\x00\x01\x5a\x02\x03\x03\x05\x06\x00\x07\x04'
       '\x01\x7f\x03\x03\x03\x01\x00\x04\x05\x06\x00\x07\x00\x01')
fans=('\x00\x01\x01\x03\x01\x05\x01\x00' '\x00\x00\x01\x02' '\x01\x01\x00\x01')
i=0
for room in $(seq 0 17); do
  byte=$room
  [ "$room" -eq 10 ] && byte=28
  r=$(printf '\\x%02x' "$byte")
  t=${therm[$((i % ${#therm[@]}))]}
  m=${music[$((i % ${#music[@]}))]}
  f=${fans[$((i % ${#fans[@]}))]}
  i=$((i + 1))
  put "controls-room$(printf '%02d' "$room")" \
      "$(C "\\xf0$r$t")" "$(C "\\xf2$r$m")" "$(C "\\xf1$r$f")" "$(C "\\xf3$r\\x00\\x00\\x00\\x01")" \
      "$(C "\\xf4$r\\x00")" "$(TICK 40)" "$(C "\\xf4$r\\x01")" "$(C "\\xf4$r\\x02")" \
      "$(C "\\xf0$r${therm[$(((i + 3) % ${#therm[@]}))]}")"
done
echo "wrote $(find "$out" -type f | wc -l) files to $out"
