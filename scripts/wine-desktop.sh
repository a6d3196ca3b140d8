# Shared by the scripts that show the Windows build on an X display (sourced,
# not run): the Wine environment of the plug-in's texts, a prefix that draws
# with X11 and the CJK font that is installed, and an Xvfb display for
# pictures, started and ended by its process id.

# Stops the caller ($1 names it in the message) when a tool the pictures need
# is missing.
desktop_tools() {
  local tool
  for tool in Xvfb import wine wineserver winepath; do
    command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/install-deps.sh)"; exit 1; }
  done
}

# A scratch folder (work) and, on exit, the end of what the picture script
# started: its program (host_pid), Wine's server, Xvfb (xvfb_pid), the folder.
desktop_scratch() {
  work=$(mktemp -d)
  xvfb_pid=""
  host_pid=""
  trap desktop_finish EXIT
}
desktop_finish() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# The Wine environment for prefix $1. The ANSI code page 950 of the plug-in's
# texts comes from the locale.
desktop_env() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
  export LC_ALL=zh_TW.UTF-8
}

# Makes (once) and sets up the prefix of desktop_env: real X11 windows, and the
# panel's face 新細明體 drawn with the CJK font that is installed. With
# "unmanaged", windows are neither managed nor decorated (Xvfb has no window
# manager); otherwise the display's window manager frames them.
desktop_prefix() {
  local managed=Y decorated=Y
  if [ "${1:-}" = unmanaged ]; then managed=N decorated=N; fi
  mkdir -p "$WINEPREFIX"
  timeout 300 wineboot -i >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d "$decorated" /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v '新細明體' /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'PMingLiU' /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
  wineserver -w
}

# Starts Xvfb on display $1 with screen size $2 (WxHxD), its log in $3, and
# waits for it; sets DISPLAY and xvfb_pid. $4 names the caller in messages.
desktop_xvfb() {
  local display=$1 size=$2 log=$3 who=$4
  Xvfb ":$display" -screen 0 "$size" -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "$who: Xvfb :$display did not start"; cat "$log"; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$display"
}
