#pragma once

#include <string>
#include <string_view>

namespace mwq::serve {

// A strong entity tag of a representation's bytes.
std::string EntityTag(std::string_view body, std::string_view variant);

// Whether an If-None-Match header matches `tag` (weak comparison, as RFC
// 9110 asks of If-None-Match; "*" matches any).
bool NoneMatchHits(std::string_view header, std::string_view tag);

// Whether an Accept-Encoding header takes gzip (not with q=0).
bool TakesGzip(std::string_view acceptEncoding);

// `body` as a gzip member (zlib); empty when zlib fails.
std::string Gzipped(std::string_view body);

}  // namespace mwq::serve
