/*
 * Pins the Content-Security-Policy text built from the app configuration and the digests of inline
 * scripts. basePolicy turns a configuration into a directive table, and policyForPage writes it
 * out with the global digests followed by the page's own. The digest tests cover the source of
 * those values: finding inline scripts in HTML and hashing them. The first test compares the whole
 * text, so the order of directives and sources counts too.
 */
#include <gtest/gtest.h>

#include "desktop/src/lib/content_policy.h"
#include "desktop/src/lib/script_digest.h"

namespace moasem {
namespace {

// Replaces the three values that the tests expect in connect-src, so the expected text does not
// depend on the build's own servers.
AppConfig configWith(std::string account, std::string app) {
  AppConfig config = buildAppConfig();
  config.accountServerUrl = std::move(account);
  config.appServerUrl = std::move(app);
  config.ipcFallbackOrigin = "http://ipc.localhost";
  return config;
}

TEST(ContentPolicy, DirectiveTableWithServerOriginsAndDigests) {
  // The URLs are untidy on purpose. Only their origins may reach connect-src: the host is
  // lower-cased, and "/" and "/api/" are dropped. The account server also yields a wss source, the
  // app server does not.
  ContentPolicy policy = basePolicy(configWith("https://Abc.Supabase.co/", "https://moasem.example/api/"));
  std::string_view global[] = {"'sha256-AAA='", "'sha256-BBB='"};
  std::string_view page[] = {"'sha256-CCC='"};
  EXPECT_EQ(policyForPage(policy, global, page),
            "connect-src 'self' ipc: http://ipc.localhost https://abc.supabase.co wss://abc.supabase.co "
            "https://moasem.example; "
            "default-src 'self'; font-src 'self' data:; form-action 'self'; frame-src 'self' blob:; "
            "img-src 'self' data: blob:; media-src 'self' blob:; object-src 'none'; "
            "script-src 'self' 'wasm-unsafe-eval' 'sha256-AAA=' 'sha256-BBB=' 'sha256-CCC='; "
            "style-src 'self' 'unsafe-inline'; worker-src 'self' blob:");
}

TEST(ContentPolicy, PageWithoutInlineScriptsGetsTheGlobalDigestsAlone) {
  ContentPolicy policy = basePolicy(configWith("https://a.supabase.co", "https://b.example:8443"));
  std::string_view global[] = {"'sha256-AAA='"};
  std::string text = policyForPage(policy, global, {});
  // Matching up to "; style-src" proves that no other digest follows the global one.
  EXPECT_NE(text.find("script-src 'self' 'wasm-unsafe-eval' 'sha256-AAA='; style-src"), std::string::npos) << text;
  // A port other than the default stays part of the origin.
  EXPECT_NE(text.find(" https://b.example:8443;"), std::string::npos) << text;
}

TEST(ContentPolicy, BuildDefaultsGiveAValidPolicy) {
  AppConfig config = buildAppConfig();
  EXPECT_EQ(config.window.label, "main");
  EXPECT_EQ(config.window.title, "모아셈");
  EXPECT_EQ(config.window.width, 1280);
  EXPECT_EQ(config.window.minHeight, 640);
  EXPECT_NO_THROW(basePolicy(config));
}

// The bad URLs are an ftp scheme, a name without a scheme and an https URL without a host. They
// appear in both positions, so each setting is shown to be checked.
TEST(ContentPolicy, ServerUrlWithoutWebOriginIsABuildError) {
  for (auto [account, app] : std::vector<std::pair<std::string, std::string>>{
           {"ftp://x.example", "https://ok.example"}, {"https://ok.example", "moasem.app"}, {"https://", "https://ok"}}) {
    EXPECT_THROW(basePolicy(configWith(account, app)), std::invalid_argument) << account << " " << app;
  }
}

TEST(ScriptDigest, HashSourceOfKnownTexts) {
  EXPECT_EQ(sha256HashSource(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(sha256HashSource("alert('Hello, world.');"), "'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='");
}

// A digest matches only when the text is exactly what the browser hashes, so nothing is trimmed.
// CR LF and a lone CR become LF, as HTML parsing does. An empty script still yields an entry.
TEST(ScriptDigest, InlineScriptsAreFoundAsTheBrowserHashesThem) {
  struct Case {
    const char* name;
    std::string html;
    std::vector<std::string> scripts;
  } cases[] = {
      {"plain", "<head><script>a()</script></head>", {"a()"}},
      {"external skipped", "<script src=\"/assets/x.js\"></script><script type=module>b()</script>", {"b()"}},
      {"upper case tags", "<SCRIPT>c()</SCRIPT >", {"c()"}},
      {"quoted > in attribute", "<script data-x=\"a>b\" nonce='1>2'>d()</script>", {"d()"}},
      {"src only as value", "<script data-note=\"src\">e()</script>", {"e()"}},
      {"comment skipped", "<!-- <script>no()</script> --><script>f()</script>", {"f()"}},
      {"line breaks normalised", "<script>\r\ng();\rh();\n</script>", {"\ng();\nh();\n"}},
      {"not a script element", "<scripts>x</scripts><noscript>y</noscript>", {}},
      {"empty script kept", "<script></script>", {""}},
      {"two scripts", "<script>1</script><p></p><script defer>2</script>", {"1", "2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(inlineScriptTexts(c.html), c.scripts) << c.name;
}

}  // namespace
}  // namespace moasem
