#!/bin/sh
# Renders the demo signal through all eight plug-ins into out/demo/, with a picture of
# each panel at its designed size and at twice that size; the stereo builds also play it
# as LV2 plug-ins in lv2apply, a host of the LV2 format's own tools.
set -eu
build=${1:-build}
out=out/demo
mkdir -p "$out"
"$build/orv_demo_signal" "$out/input.wav"
echo "wrote $out/input.wav (6 s stereo test signal)"
for plugin in HelicorStereo Helicor StratelStereo Stratel ScatraStereo Scatra KamoraStereo Kamora; do
    "$build/orvfx" render "$build/plugins/$plugin.so" "$out/input.wav" "$out/$plugin.wav"
    "$build/orvfx" snapshot "$build/plugins/$plugin.so" "$out/$plugin.png"
    "$build/orvfx" snapshot "$build/plugins/$plugin.so" "$out/$plugin-2x.png" --scale 2
    echo "wrote $out/$plugin.wav, $out/$plugin.png and $out/$plugin-2x.png ($plugin: sound and panel)"
done
# lv2apply maps the file's channels one to one onto the audio inputs, so the two-channel
# signal goes through the stereo builds.
if command -v lv2apply >/dev/null 2>&1; then
    bundles=$(cd "$build/lv2" && pwd)
    for plugin in HelicorStereo StratelStereo ScatraStereo KamoraStereo; do
        LV2_PATH="$bundles" lv2apply -i "$out/input.wav" -o "$out/$plugin-lv2.wav" "urn:orv:$plugin"
        echo "wrote $out/$plugin-lv2.wav ($plugin as an LV2 plug-in)"
    done
fi
