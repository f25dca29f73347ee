# lobbrin01: the notification-area call.
check "lobbrin01.exe uses the notification area" grep -q 'Shell_NotifyIconW' <<<"$headers"
