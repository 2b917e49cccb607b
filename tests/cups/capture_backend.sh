#!/bin/sh
# CUPS backend of the printing tests. The device URI names a folder
# (mwqcapture:/path); each job's bytes land there unchanged as job<id>.bin,
# put in place whole by a rename so the test never reads half a job.
if [ $# -eq 0 ]; then
  echo 'direct mwqcapture "Unknown" "Mawqitar test capture"'
  exit 0
fi
folder=${DEVICE_URI#mwqcapture:}
partial="$folder/.job$1"
if [ $# -ge 6 ]; then
  cat "$6" > "$partial" || exit 1
else
  cat > "$partial" || exit 1
fi
mv "$partial" "$folder/job$1.bin" || exit 1
exit 0
