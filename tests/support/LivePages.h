#pragma once

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace testing {

// Pages served on the loopback interface, one request per connection, so
// that a live browser keeps every step in its history. A page is a title,
// shown as its text, maybe an article under it, and links by name to other
// paths (and maybe one that opens a popup). A page that is not
// to be kept is sent as pages behind a sign-in are: "Cache-Control:
// no-store" with a session cookie renewed by every answer, which keeps a
// browser from restoring it from memory: going back fetches it again.
class LivePages final : public QObject {
public:
    struct Page {
        QByteArray title;
        QList<std::pair<QByteArray, QByteArray>> links = {}; // name, path
        bool kept = true;
        // A path its link "popup" opens in a small window of its own, as
        // sites open their sign-in and share windows.
        QByteArray popup = {};
        // Paragraphs of an article under the title, enough of them for a
        // browser to offer its reader view.
        int paragraphs = 0;
        // How long the site takes to answer, as a busy one does.
        int answerMs = 0;
        // An unload handler, as many sites have: the browser keeps such a
        // page out of its back-forward cache and fetches it again.
        bool unloads = false;
        // Its links replace it in the history, as a sign-in page that moves
        // on does: there is no going back to it.
        bool replaces = false;
    };

    explicit LivePages(QHash<QByteArray, Page> pages)
        : m_pages(std::move(pages))
    {}

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    // How often the page was sent.
    int sent(const QByteArray &path) const { return m_sent.value(path); }
    QString url(const QByteArray &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(m_server.serverPort())
            .arg(QString::fromLatin1(path));
    }

private:
    QByteArray html(const QByteArray &path) const
    {
        const auto page = m_pages.constFind(path);
        if (page == m_pages.cend())
            return {};
        QByteArray body = "<!doctype html><html><head><title>" + page->title +
                          "</title></head><body><p>" + page->title + "</p>";
        if (page->paragraphs > 0) {
            body += "<article><h1>" + page->title + "</h1>";
            for (int i = 0; i < page->paragraphs; ++i)
                body += "<p>" + QByteArray(article).repeated(3) + "</p>";
            body += "</article>";
        }
        for (const auto &[name, target] : page->links)
            body +=
                "<p><a href=\"" + target + "\"" +
                (page->replaces ? " onclick=\"location.replace(this.href); return false\"" : "") +
                ">" + name + "</a></p>";
        if (page->unloads)
            body += "<script>addEventListener('unload', () => {});</script>";
        if (!page->popup.isEmpty())
            body += "<p><a href=\"" + page->popup +
                    "\" onclick=\"window.open(this.href, 'popup', "
                    "'width=600,height=400'); return false\">popup</a></p>";
        return body + "</body></html>";
    }
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            // The request's first line is all it is served on; what follows
            // of it is no request.
            QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            const QList<QByteArray> request = socket->readLine().split(' ');
            const QByteArray path = request.size() > 1 ? request[1] : QByteArray();
            const QByteArray body = html(path);
            ++m_sent[path];
            const Page page = m_pages.value(path);
            const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
            QByteArray headers = "Content-Type: text/html\r\nConnection: close\r\n";
            if (!page.kept)
                headers += "Cache-Control: no-store\r\nSet-Cookie: session=" +
                           QByteArray::number(++m_answers) + "; HttpOnly; Path=/\r\n";
            const QByteArray answer = "HTTP/1.1 " + status + "\r\n" + headers +
                                      "Content-Length: " + QByteArray::number(body.size()) +
                                      "\r\n\r\n" + body;
            const auto send = [socket = QPointer(socket), answer] {
                if (!socket)
                    return;
                socket->write(answer);
                socket->disconnectFromHost();
            };
            if (page.answerMs > 0)
                QTimer::singleShot(page.answerMs, socket, send);
            else
                send();
        });
    }

    static constexpr char article[] =
        "A streak is kept by the days it has not been broken, and this paragraph says so at "
        "length, in plain sentences, as an article on a news site would. ";

    QHash<QByteArray, Page> m_pages;
    QTcpServer m_server;
    int m_answers = 0;
    QHash<QByteArray, int> m_sent;
};

} // namespace testing
