// The two web profiles (pages of the web renderer, the Flash player's page) reach
// their own in-process scheme and nothing else: a page that asks a server of this
// machine for a style sheet, a script, a picture, a frame, fetch() and
// XMLHttpRequest gets none of them, and the server sees no connection. (Names
// outside the manual on the page scheme itself are refused by its lookup, tested
// with the web page view.)

#include "webengine/in_process_profile.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gmock/gmock.h>

#include "flash/flash_web_context.h"
#include "support/wait_for.h"
#include "web/web_page_context.h"

namespace folio::test {
namespace {

QString PageAskingForTheWorld(quint16 port) {
  const QString server = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  return QStringLiteral(
             "<html><head><link rel=\"stylesheet\" href=\"%1style.css\">"
             "<script src=\"%1script.js\"></script></head><body>"
             "<img src=\"%1picture.png\"><iframe src=\"%1frame.htm\"></iframe>"
             "<script>fetch('%1fetched').catch(function () {});"
             "var x = new XMLHttpRequest(); x.open('GET', '%1xhr'); x.send();"
             "document.title = 'ran';</script></body></html>")
      .arg(server);
}

TEST(InProcessProfileTest, PagesOfEitherProfileReachNothingOutsideTheirScheme) {
  const struct {
    const char* name;
    QWebEngineProfile* profile;
    QUrl base;
  } cases[] = {
      {"web renderer", &WebPageContext::Instance().Profile(), UrlOfFile(1, "/nowhere/page.htm")},
      {"Flash player", &FlashWebContext::Instance().Profile(), FlashWebContext::PageUrl()},
  };
  for (const auto& one : cases) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        ++connections;
        socket->close();
      }
    });
    QWebEnginePage page(one.profile);
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&] { loaded = true; });
    page.setHtml(PageAskingForTheWorld(server.serverPort()), one.base);
    ASSERT_TRUE(WaitFor([&] { return loaded; })) << one.name;
    // The page's own script ran, so its requests were made (and blocked).
    EXPECT_TRUE(WaitFor([&] { return page.title() == "ran"; })) << one.name;
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(connections, 0) << one.name;
  }
}

}  // namespace
}  // namespace folio::test
