/*
 * Covers the message path between the page and the native commands: JSON text becomes a request,
 * the registry hands it to a handler, and the result is serialised back to JSON. The dispatch
 * tests share a registry with an echoing and a throwing command. Base64 is tested through the
 * public parse and serialise functions, and the last test covers the UTF-8 and white-space
 * helpers.
 */
#include <gtest/gtest.h>

#include "desktop/src/lib/ipc.h"
#include "desktop/src/lib/utf8_text.h"

namespace moasem {
namespace {

// Makes the callback-style dispatch return a value. This needs commands that reply before dispatch
// returns, because the callback writes to a local. If nothing replies, the "no answer" failure
// remains.
IpcResult dispatchText(const CommandRegistry& registry, std::string_view message) {
  IpcResult answer = IpcResult::failure("no answer");
  registry.dispatch(message, [&answer](IpcResult r) { answer = std::move(r); });
  return answer;
}

// "echo" returns what the handler received, so tests can check a request after parsing.
CommandRegistry echoRegistry() {
  CommandRegistry registry;
  registry.add("echo", [](const IpcRequest& request, IpcReply reply) {
    IpcJson seen = {{"args", request.args}, {"hasBody", request.body.has_value()}};
    if (request.body) seen["body"] = *request.body;
    for (const auto& [k, v] : request.headers) seen["headers"][k] = v;
    reply(IpcResult::success(seen));
  });
  // Never replies, so an answer can come only from the registry turning the exception into a
  // failure.
  registry.add("throws", [](const IpcRequest&, IpcReply) { throw std::runtime_error("고장났어요"); });
  return registry;
}

TEST(Ipc, ArgumentsBodyAndHeadersReachTheCommand) {
  CommandRegistry registry = echoRegistry();
  IpcResult json = dispatchText(registry, R"({"cmd":"echo","args":{"path":"/tmp/a.csv"}})");
  ASSERT_TRUE(json.ok) << json.error;
  EXPECT_EQ(json.value["args"]["path"], "/tmp/a.csv");
  EXPECT_EQ(json.value["hasBody"], false);

  IpcResult raw = dispatchText(registry, R"({"cmd":"echo","body":"AAEC/w==","headers":{"X-Ext":"webm"}})");
  ASSERT_TRUE(raw.ok) << raw.error;
  // The Base64 text decodes to 00 01 02 FF. The length is given because the leading NUL would
  // otherwise end the literal at once.
  EXPECT_EQ(raw.value["body"], std::string("\x00\x01\x02\xff", 4));
  EXPECT_EQ(raw.value["headers"]["x-ext"], "webm");
}

// Messages of the wrong shape share one fixed text, whereas a well-formed message with an unknown
// command gets an error that names the command.
TEST(Ipc, MalformedMessagesAndUnknownCommandsAreRefusedWithAMessage) {
  CommandRegistry registry = echoRegistry();
  for (const char* message : {"", "{not json", "[]", "\"echo\"", R"({"args":{}})", R"({"cmd":7})", R"({"cmd":"echo","body":"***"})",
                              R"({"cmd":"echo","body":12})", R"({"cmd":"echo","headers":{"x-ext":5}})", R"({"cmd":"echo","headers":[]})"}) {
    IpcResult answer = dispatchText(registry, message);
    EXPECT_FALSE(answer.ok) << message;
    EXPECT_EQ(answer.error, kMalformedRequestMessage) << message;
  }
  IpcResult unknown = dispatchText(registry, R"({"cmd":"shell","args":{}})");
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.error, "쓸 수 없는 명령이에요: shell");
  IpcResult failing = dispatchText(registry, R"({"cmd":"throws"})");
  EXPECT_EQ(failing.error, "고장났어요");
  // The registry keeps working after bad input.
  EXPECT_TRUE(dispatchText(registry, R"({"cmd":"echo"})").ok);
}

TEST(Ipc, ResultsSerialiseForThePage) {
  EXPECT_EQ(serialiseIpcResult(IpcResult::success(nullptr)), R"({"ok":true,"value":null})");
  EXPECT_EQ(serialiseIpcResult(IpcResult::success("안녕")), R"({"ok":true,"value":"안녕"})");
  // Bytes go out as Base64 under "bytes" and not under "value", since 00 FF is not valid JSON
  // text.
  EXPECT_EQ(serialiseIpcResult(IpcResult::ofBytes(std::string("\x00\xff", 2))), R"({"ok":true,"bytes":"AP8="})");
  EXPECT_EQ(serialiseIpcResult(IpcResult::failure("임시 파일을 못 썼어요: x")), R"({"ok":false,"error":"임시 파일을 못 썼어요: x"})");
}

std::optional<std::string> bodyOf(const std::string& base64) {
  auto request = parseIpcMessage(IpcJson{{"cmd", "echo"}, {"body", base64}}.dump());
  if (!request) return std::nullopt;
  return request->body;
}

std::string bytesAnswerOf(const std::string& bytes) {
  return IpcJson::parse(serialiseIpcResult(IpcResult::ofBytes(bytes)))["bytes"].get<std::string>();
}

// Lengths 0 to 4 reach each padding form: "f" needs two signs, "fo" one and "foo" none.
TEST(Base64, BodiesAndByteAnswersRoundTripAndBadBodiesAreRefused) {
  for (std::string bytes :
       {std::string(), std::string("f"), std::string("fo"), std::string("foo"), std::string("foob"), std::string("\x00\xff\x10", 3)})
    EXPECT_EQ(bodyOf(bytesAnswerOf(bytes)), bytes);
  EXPECT_EQ(bytesAnswerOf("foobar"), "Zm9vYmFy");
  // Only padded standard Base64, as btoa writes it; atob would take the white space ones.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm9v\n", " Zg=", "Zm 9v"})
    EXPECT_EQ(bodyOf(bad), std::nullopt) << bad;
}

// One U+FFFD (EF BF BD) stands for each longest prefix that could still have become a character.
// The cut-off ED 95 gives one, while ED A0 80 gives three, because A0 cannot follow ED.
TEST(Utf8Text, InvalidSequencesAreReplaced) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain 한글", "plain 한글"},
      {"a\xff"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xED\x95", "\xEF\xBF\xBD"},                              // cut-off syllable
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8Lossy(c.in), c.out);
  EXPECT_EQ(trimAsciiSpace(" \t\r\n{\"a\":1}\n "), "{\"a\":1}");
}

}  // namespace
}  // namespace moasem
