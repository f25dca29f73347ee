# Sourced by scripts/test.sh: there is no sound card, so what the programs play goes into a file.
# Wine plays through ALSA inside each program's own process, and ALSA reads ~/.asoundrc: the
# tests' processes get a HOME of their own under build/ whose default device is a file.
# Exports for the tests:
#   MILTEA_SOUND_FILE  the raw samples of the last sound played (a Unix path)

_sound_home=$PWD/build/x64/sound-home
rm -rf "$_sound_home"
mkdir -p "$_sound_home"
export MILTEA_SOUND_FILE=$_sound_home/played.raw
cat >"$_sound_home/.asoundrc" <<RC
pcm.!default {
  type file
  slave.pcm "null"
  file "$MILTEA_SOUND_FILE"
  format "raw"
}
RC
export HOME=$_sound_home
