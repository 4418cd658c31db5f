#!/usr/bin/env bash
# Checks that Mono can compile and run the serializer peer of the word game's
# interop tests; the packages themselves come from wordgame.packages.
set -euo pipefail
if ! command -v mcs >/dev/null 2>&1 || ! command -v mono >/dev/null 2>&1; then
  echo "wordgame: Mono is missing; the progress-file interop tests will skip" >&2
  exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
cat >"$probe/Probe.cs" <<'CS'
using System.Xml.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
public static class Probe { public static int Main() { new XmlSerializer(typeof(int[])); new BinaryFormatter(); return 0; } }
CS
if mcs -nologo -out:"$probe/Probe.exe" -r:System.Xml.dll "$probe/Probe.cs" >/dev/null && mono "$probe/Probe.exe"; then
  echo "wordgame: Mono serializers ready"
else
  echo "wordgame: Mono is installed but cannot run the serializers; the interop tests will skip" >&2
fi
