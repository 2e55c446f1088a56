#pragma once

class ESConnect;
class FrameLoop;
class HttpClient;
class LinkEnvironment;
struct LinkState;

// What every part of the link is handed: the link that owns it and reports for it, the
// state the parts share, and the link's surroundings.
struct LinkContext {
    ESConnect& link;
    LinkState& state;
    FrameLoop& loop;
    LinkEnvironment& environment;
    HttpClient& http;
};
