# nginx (Debian's) in front of copies of `mawqitar serve`: its own config,
# pid file, logs and temp folders in a folder of its own, in the foreground so
# its pid is ours to stop. As root it runs as nobody, so it stays unprivileged.
# The proxy settings are the shipped ones (deploy/nginx/mawqitar.conf), with
# the copies' ports and its own put in.

NGINX_PID=""

# A port free now, below the kernel's range for outgoing connections, so a
# copy started again on its port never finds it taken by one of them.
free_port() {
  /usr/bin/python3 - <<'PY'
import random, socket
low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
while True:
    port = random.randrange(max(1024, low - 16384), low)
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    print(port)
    break
PY
}

# nginx_start FOLDER SOURCE PORT COPY_PORT...: the shipped proxy in front of
# the copies; sets NGINX_PID, NGINX_URL.
nginx_start() {
  local folder=$1 source=$2 port=$3
  shift 3
  mkdir -p "$folder"
  local servers="" p
  for p in "$@"; do
    servers+="    server 127.0.0.1:$p max_fails=1 fail_timeout=1s;\n"
  done
  # The shipped upstream's servers become the copies', its listen our port.
  sed -e '/^    server 127\.0\.0\.1:808[0-9]/d' -e "s|^    keepalive |$servers    keepalive |" \
    -e "s|^    listen 80;|    listen 127.0.0.1:$port;|" -e '/^    listen \[::\]:80;/d' \
    "$source/deploy/nginx/mawqitar.conf" >"$folder/mawqitar.conf"
  nginx_run "$folder" "$port" "include $folder/mawqitar.conf;" /healthz
}

# nginx_run FOLDER PORT HTTP_CONFIG PATH: nginx with that inside its http
# block, NGINX_WORKERS worker processes (2 unless set), waited for until PATH
# answers 200.
nginx_run() {
  local folder=$1 port=$2 body=$3 path=$4
  mkdir -p "$folder"
  cat >"$folder/nginx.conf" <<CONF
daemon off;
worker_processes ${NGINX_WORKERS:-2};
pid $folder/nginx.pid;
error_log $folder/error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $folder/client_body;
    proxy_temp_path $folder/proxy;
    fastcgi_temp_path $folder/fastcgi;
    uwsgi_temp_path $folder/uwsgi;
    scgi_temp_path $folder/scgi;
    types { text/plain txt; application/json json; }
    $body
}
CONF
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$folder"
    # nobody has to reach it through the caller's temp folder.
    chmod o+x "$(dirname "$folder")"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  ${NGINX_PREFIX:-} "${run[@]}" /usr/sbin/nginx -p "$folder" -c "$folder/nginx.conf" -e "$folder/error.log" &
  NGINX_PID=$!
  NGINX_URL="http://127.0.0.1:$port"
  local waited=0
  until [ "$(curl -s -o /dev/null -w '%{http_code}' "$NGINX_URL$path")" = 200 ]; do
    kill -0 "$NGINX_PID" 2>/dev/null || { cat "$folder/error.log" >&2; return 1; }
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -lt 200 ] || { cat "$folder/error.log" >&2; return 1; }
  done
}

# Graceful stop (SIGQUIT) by pid.
nginx_stop() {
  [ -n "$NGINX_PID" ] || return 0
  kill -QUIT "$NGINX_PID" 2>/dev/null || true
  wait "$NGINX_PID" 2>/dev/null || true
  NGINX_PID=""
}
