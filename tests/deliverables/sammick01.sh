# sammick01: the pop-up menu it tracks.
check "sammick01.exe tracks a pop-up menu" grep -q 'TrackPopupMenu' <<<"$headers"
