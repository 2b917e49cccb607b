#!/usr/bin/env bash
# deploy/kubernetes/deploy.sh --print, held to the container file and to the
# real server: the image's port and user, probes on a path the server answers
# 200, a Service onto the pods' labels and port, and a grace period the
# server's SIGTERM finishes within. No cluster is needed for --print.
source "$(dirname "$0")/serve_lib.sh" "$@"
for tool in kubectl jq; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: no $tool on this machine"
    exit 0
  fi
done
objects="$E2E_DIR/objects.json"
"$E2E_SOURCE/deploy/kubernetes/deploy.sh" --print registry.example/mawqitar:2.9 >"$objects" ||
  fail "deploy.sh --print"
containerfile="$E2E_SOURCE/deploy/container/Containerfile"

q() { jq -r "$1" "$objects"; }
pod='(.items[] | select(.kind == "Deployment") | .. | objects | select(has("containers")))'
container="$pod | .containers[0]"

[ "$(q '[.items[].kind] | join(",")')" = "Deployment,Service" ] || fail "the objects: $(q '[.items[].kind]')"
[ "$(q "$container | .image")" = registry.example/mawqitar:2.9 ] || fail "the image given is not used"

port=$(q "$container | .ports[] | select(.name == \"http\") | .containerPort")
grep -qx "EXPOSE $port" "$containerfile" || fail "the container file does not expose $port"
grep -q "\"--listen\", \"0.0.0.0:$port\"" "$containerfile" || fail "the container file's server is not on $port"
user=$(q "$container | .securityContext.runAsUser")
grep -qx "USER $user:$user" "$containerfile" || fail "the container file's user is not $user"
[ "$(q "$container | .securityContext.runAsNonRoot")" = true ] || fail "the pods may run as root"

for probe in readinessProbe livenessProbe; do
  [ "$(q "$container | .$probe.httpGet.port")" = http ] || fail "$probe is not on the http port"
done
path=$(q "$container | .readinessProbe.httpGet.path")
[ "$(q "$container | .livenessProbe.httpGet.path")" = "$path" ] || fail "the probes ask different paths"

service='(.items[] | select(.kind == "Service") | .. | objects | select(has("selector") and has("ports")))'
labels=$(q '.items[] | select(.kind == "Deployment") | .. | objects | select(has("template")) | .template.metadata.labels | tojson')
selector=$(q "$service | .selector | tojson")
[ -n "$selector" ] && [ "$selector" = "$labels" ] || fail "the Service selects $selector, the pods are labelled $labels"
[ "$(q "$service | .ports[0].targetPort")" = "$port" ] || fail "the Service does not send to port $port"

# The server itself: the probe's path answers 200, and
# SIGTERM ends it within the pods' grace period.
serve_start
code=$(curl -s -o /dev/null -w '%{http_code}' "$SERVE_URL$path")
[ "$code" = 200 ] || serve_fail "the probes' $path answers $code"
grace=$(q "$pod | .terminationGracePeriodSeconds")
serve_stop "$grace" || serve_fail "the server did not end cleanly within $grace s of SIGTERM"
echo "ok: Deployment and Service on port $port as user $user, probes on $path, $grace s to stop"
