#!/usr/bin/env bash
# Stand-in for the speech helper `stt`, placed beside the test executable.
# MOASEM_STT_STANDIN picks what it does; MOASEM_STT_STANDIN_LOG collects what
# it was given and what happened to it.
log=${MOASEM_STT_STANDIN_LOG:-/dev/null}
echo "args $*" >>"$log"
if [ "$1" = file ] && [ -f "$2" ]; then echo "audio $(wc -c <"$2")" >>"$log"; fi
case "${MOASEM_STT_STANDIN:-text}" in
  text) printf '  {"text":" 안녕하세요 "}\n' ;;
  error) printf '{"text":null,"error":"음성을 알아듣지 못했어요"}' ;;
  nonjson) printf 'hello\n' ;;
  neither) printf ' {"words":[]} ' ;;
  silent-failure) exit 3 ;;
  silent-success) exit 0 ;;
  invalid-utf8) printf '{"text":"a\377b"}' ;;
  check-ok) echo "diagnostics go elsewhere" >&2; printf '{"ok":true}\n' ;;
  check-error) printf '{"ok":false,"error":"음성 인식을 쓸 수 없어요"}' ;;
  check-neither) printf '{"ok":"yes"}' ;;
  sleep)
    trap 'echo TERM >>"$log"; kill "$child" 2>/dev/null; exit 143' TERM
    sleep 30 >/dev/null &
    child=$!
    echo "waiting $$" >>"$log"
    wait "$child"
    ;;
esac
