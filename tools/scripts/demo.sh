#!/bin/sh
# Renders the demo signal through all eight plug-ins into out/demo/, with a picture of
# each panel.
set -eu
build=${1:-build}
out=out/demo
mkdir -p "$out"
"$build/orv_demo_signal" "$out/input.wav"
echo "wrote $out/input.wav (6 s stereo test signal)"
for plugin in HelicorStereo Helicor StratelStereo Stratel ScatraStereo Scatra KamoraStereo Kamora; do
    "$build/orvfx" render "$build/plugins/$plugin.so" "$out/input.wav" "$out/$plugin.wav"
    "$build/orvfx" snapshot "$build/plugins/$plugin.so" "$out/$plugin.png"
    echo "wrote $out/$plugin.wav and $out/$plugin.png ($plugin: sound and panel)"
done
