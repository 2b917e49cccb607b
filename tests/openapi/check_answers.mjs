// Validates the server's OpenAPI document (swagger-parser, against the
// OpenAPI 3.1 schema), then asks the server each query of the table and checks
// that its status is one the document lists for that route and that a JSON
// body matches the schema given for that status and content type (ajv, JSON
// Schema 2020-12 as OpenAPI 3.1 uses). Usage: node check_answers.mjs BASE_URL
import SwaggerParser from "@apidevtools/swagger-parser";
import Ajv2020 from "ajv/dist/2020.js";
import addFormats from "ajv-formats";

const base = process.argv[2];
const document = await (await fetch(`${base}/v1/openapi.json`)).json();
await SwaggerParser.validate(structuredClone(document));
const api = await SwaggerParser.dereference(structuredClone(document));

const ajv = new Ajv2020({ strict: false, allErrors: true });
addFormats(ajv);

// [path with query, request headers, the status expected]
const cases = [
  ["/v1/day?town=London&date=2026-06-21", {}, 200],
  ["/v1/day?town=Sydney&date=2026-12-21&hijri=civil&hijri_adjust=1", {}, 200],
  ["/v1/day?lat=78.22&lon=15.65&date=2026-06-21&method=mwl", {}, 200], // polar day: null times
  ["/v1/day?lat=28.61&lon=77.21&tz=Asia/Kolkata&date=2026-03-20&adjust=fajr%3D%2B2", {}, 200],
  ["/v1/day?town=London&date=2026-06-21&format=csv", {}, 200],
  ["/v1/day?town=London&date=2026-13-01", {}, 400],
  ["/v1/day?town=London&hijri_adjust=3", {}, 400],
  ["/v1/day?town=London&colour=red", {}, 400],
  ["/v1/day?town=Nowheresville", {}, 404],
  ["/v1/month?town=Sydney&month=2026-12", {}, 200],
  ["/v1/month?town=Sydney&month=2026-12", { Accept: "text/csv" }, 200],
  ["/v1/year?town=Mecca&year=2026&method=umm-al-qura", {}, 200],
  ["/v1/day?lat=51.5&lon=0&ref=0&height=30&summer=Y&fajr_angle=15&isha_angle=15&imsak=10&method=mwl&date=2026-06-21", {}, 200],
  ["/v1/year?town=London&year=12026", {}, 400],
  ["/v1/next?town=London&now=2026-02-18T20:00", {}, 200],
  ["/v1/next?town=London&now=yesterday-ish", {}, 400],
  ["/v1/qibla?town=London&date=2026-09-15", {}, 200],
  ["/v1/qibla?lat=90&lon=0", {}, 200], // no bearing at the pole
  ["/v1/qibla?lat=91&lon=0", {}, 400],
  ["/v1/towns", {}, 200],
  ["/v1/towns?search=springfield%2C+us", {}, 200],
  ["/v1/towns?page=2", {}, 400],
  ["/v1/methods", {}, 200],
  ["/v1/methods?x=1", {}, 400],
  ["/v1/hijri?date=2026-02-18", {}, 200],
  ["/v1/hijri?hijri=1447-09-01&calendar=civil", {}, 200],
  ["/v1/hijri?hijri=1447-13-01", {}, 400],
  ["/v1/calendar.ics?town=London&alarm=10", {}, 200],
  ["/v1/calendar.ics?town=London&alarm=-1", {}, 400],
  ["/v1/openapi.json", {}, 200],
  ["/healthz", {}, 200],
  ["/metrics", {}, 200],
  ["/display?town=London", {}, 200],
  // The language: by name, by Accept-Language, unknown (English), and digits.
  ["/v1/day?town=Makkah&date=2026-06-21&lang=ar", {}, 200],
  ["/v1/month?town=Istanbul&month=2026-06", { "Accept-Language": "tr-TR,tr;q=0.9,en;q=0.5" }, 200],
  ["/v1/next?town=Kuala+Lumpur&now=2026-02-18T20:00&lang=ms", {}, 200],
  ["/v1/hijri?date=2026-02-18&lang=fa&digits=ascii", {}, 200],
  ["/v1/day?town=London&date=2026-06-21&lang=xx", {}, 200],
  ["/v1/day?town=London&date=2026-06-21&digits=roman", {}, 400],
  ["/v1/calendar.ics?town=Makkah&lang=ar", {}, 200],
  ["/display?town=Makkah&lang=ar", {}, 200],
];

const failures = [];
const validators = new Map();
function validatorFor(schema) {
  if (!validators.has(schema)) validators.set(schema, ajv.compile(schema));
  return validators.get(schema);
}

for (const [target, headers, expected] of cases) {
  const url = new URL(target, base);
  const answer = await fetch(url, { headers });
  const body = await answer.text();
  const where = `${target} (${answer.status})`;
  if (answer.status !== expected) {
    failures.push(`${where}: expected ${expected}: ${body.slice(0, 200)}`);
    continue;
  }
  const operation = api.paths[url.pathname]?.get;
  if (!operation) {
    failures.push(`${where}: the document has no GET ${url.pathname}`);
    continue;
  }
  const declared = new Set((operation.parameters ?? []).map((p) => p.name));
  for (const name of url.searchParams.keys())
    if (!declared.has(name) && expected < 400) failures.push(`${where}: parameter ${name} is not in the document`);
  const response = operation.responses[String(answer.status)] ?? operation.responses.default;
  if (!response) {
    failures.push(`${where}: the document lists no ${answer.status} for ${url.pathname}`);
    continue;
  }
  const type = (answer.headers.get("content-type") ?? "").split(";")[0].trim();
  const content = response.content?.[type];
  if (!content) {
    failures.push(`${where}: the document gives no ${type} for ${answer.status}`);
    continue;
  }
  if (type.endsWith("json")) {
    const validate = validatorFor(content.schema ?? {});
    if (!validate(JSON.parse(body)))
      failures.push(`${where}: ${ajv.errorsText(validate.errors, { separator: "; " }).slice(0, 600)}`);
  }
}

if (failures.length) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`the document is valid OpenAPI ${document.openapi}; ${cases.length} answers match it`);
