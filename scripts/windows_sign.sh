#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode, through osslsigncode.
#
#   scripts/windows_sign.sh FILE...
#
# RIMOVAR_SIGN_CERT names the PKCS#12 file (certificate and key), RIMOVAR_SIGN_PASSWORD_FILE a
# file that holds its password, which osslsigncode reads itself: it never stands on a command
# line or in a log. RIMOVAR_SIGN_TIMESTAMP may name a timestamping service's address, so that a
# signature outlives its certificate. makensis runs this for the installer and the uninstaller.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 FILE..." >&2; exit 2; }
: "${RIMOVAR_SIGN_CERT:?names the PKCS#12 file to sign with}"
: "${RIMOVAR_SIGN_PASSWORD_FILE:?names the file that holds its password}"
timestamp=()
[ -z "${RIMOVAR_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$RIMOVAR_SIGN_TIMESTAMP")
for file in "$@"; do
  osslsigncode sign -pkcs12 "$RIMOVAR_SIGN_CERT" -readpass "$RIMOVAR_SIGN_PASSWORD_FILE" \
    -h sha256 -n Rimovar "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
  mv -f -- "$file.signed" "$file"
done
