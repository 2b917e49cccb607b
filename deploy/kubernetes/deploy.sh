#!/usr/bin/env bash
# The container of deploy/container on a Kubernetes cluster: a Deployment of
# stateless copies, a Service in front of them and an autoscaler on their CPU.
# The objects come from kubectl's own generators, with the probes, limits and
# user added to the pod template, so they follow the API of the kubectl used.
#   deploy/kubernetes/deploy.sh [IMAGE]          apply to the current context
#   deploy/kubernetes/deploy.sh --print [IMAGE]  the Deployment and Service as JSON
# Needs kubectl and jq.
set -euo pipefail
print=false
if [ "${1:-}" = "--print" ]; then
  print=true
  shift
fi
image=${1:-mawqitar:latest}
for tool in kubectl jq; do
  command -v "$tool" >/dev/null || { echo "deploy.sh: $tool is needed" >&2; exit 1; }
done

deployment() {
  kubectl create deployment mawqitar --image="$image" --replicas=2 --dry-run=client -o json |
    jq '(.. | objects | select(has("containers"))) |= (
          # SIGTERM finishes the answers in flight within 5 s.
          .terminationGracePeriodSeconds = 10
          | .containers[0] += {
              ports: [{name: "http", containerPort: 8080}],
              readinessProbe: {httpGet: {path: "/healthz", port: "http"}, periodSeconds: 5},
              livenessProbe: {httpGet: {path: "/healthz", port: "http"}, initialDelaySeconds: 5,
                              periodSeconds: 10, failureThreshold: 3},
              resources: {requests: {cpu: "250m", memory: "32Mi"}, limits: {memory: "64Mi"}},
              securityContext: {runAsNonRoot: true, runAsUser: 65534, readOnlyRootFilesystem: true,
                                allowPrivilegeEscalation: false, capabilities: {drop: ["ALL"]}}
            })'
}

service() {
  kubectl create service clusterip mawqitar --tcp=80:8080 --dry-run=client -o json
}

if $print; then
  { deployment; service; } | jq -s '{apiVersion: "v1", kind: "List", items: .}'
  exit 0
fi
{ deployment; service; } | kubectl apply -f -
# The autoscaler reads the Deployment from the cluster, so it comes last.
kubectl autoscale deployment mawqitar --min=2 --max=10 --cpu-percent=70 --dry-run=client -o json |
  kubectl apply -f -
