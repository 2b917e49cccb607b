#!/usr/bin/env bash
# The OpenAPI document, read by real validators (npm swagger-parser and ajv,
# installed by script/bootstrap --tests from tests/openapi's lock file), and
# the server's real answers checked against its schemas.
source "$(dirname "$0")/serve_lib.sh" "$@"
checker="$E2E_SOURCE/tests/openapi"
[ -d "$checker/node_modules/@apidevtools/swagger-parser" ] && [ -d "$checker/node_modules/ajv" ] ||
  fail "the validators are not installed: run script/bootstrap --tests"
serve_start
node "$checker/check_answers.mjs" "$SERVE_URL" || serve_fail "answers and document disagree"
serve_stop || serve_fail "exit status $?"
