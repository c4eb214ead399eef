// The front end's texts in the game's character codes.
#include "frontend_text.h"

#include <map>
#include <sstream>

#include "constants/characters.h"
#include "devcart.h"

// --- Encoding ---

static const struct
{
    char c;
    u8 code;
} kMarks[] = {
    {' ', CHAR_SPACE},
    {'!', CHAR_EXCL_MARK},
    {'?', CHAR_QUESTION_MARK},
    {'.', CHAR_PERIOD},
    {'-', CHAR_HYPHEN},
    {',', CHAR_COMMA},
    {'/', CHAR_SLASH},
    {':', CHAR_COLON},
    {'\'', CHAR_SGL_QUOTE_RIGHT},
    {'"', CHAR_DBL_QUOTE_LEFT},
    {'$', CHAR_CURRENCY},
};

// Names are matched whole and case-sensitively. The codes are a vector because one name can yield
// two bytes, as {PLAYER} does.
static const struct
{
    const char *name;
    std::vector<u8> codes;
} kBraced[] = {
    {"p", {CHAR_PROMPT_SCROLL}},
    {"c", {CHAR_PROMPT_CLEAR}},
    {"PLAYER", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}},
    {"RIVAL", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_RIVAL}},
    {"...", {CHAR_ELLIPSIS}},
    {"arrow", {kDevcartArrow}},
    {"male", {CHAR_MALE}},
    {"female", {CHAR_FEMALE}},
};

// Appends to out without clearing it. On failure, the codes written before the offending character
// stay there.
bool DevcartEncode(const std::string &ascii, std::vector<u8> *out)
{
    for (size_t i = 0; i < ascii.size(); i++)
    {
        const char c = ascii[i];
        // The three ranges add an offset to the first code, so they rely on the game's letters and
        // digits running in ASCII order: 'C' becomes CHAR_A + 2.
        if (c >= 'A' && c <= 'Z')
            out->push_back((u8)(CHAR_A + (c - 'A')));
        else if (c >= 'a' && c <= 'z')
            out->push_back((u8)(CHAR_a + (c - 'a')));
        else if (c >= '0' && c <= '9')
            out->push_back((u8)(CHAR_0 + (c - '0')));
        else if (c == '\n')
            out->push_back(CHAR_NEWLINE);
        else if (c == '{')
        {
            // An unclosed brace fails the whole text, and so does a name missing from kBraced, the
            // empty {} included.
            const size_t end = ascii.find('}', i);
            if (end == std::string::npos)
                return false;
            const std::string name = ascii.substr(i + 1, end - i - 1);
            bool found = false;
            for (const auto &b : kBraced)
                if (name == b.name)
                {
                    out->insert(out->end(), b.codes.begin(), b.codes.end());
                    found = true;
                }
            if (!found)
                return false;
            // Leaves i on the closing brace; the loop's i++ then steps past it.
            i = end;
        }
        else
        {
            bool found = false;
            for (const auto &m : kMarks)
                if (c == m.c)
                {
                    out->push_back(m.code);
                    found = true;
                }
            if (!found)
                return false;
        }
    }
    return true;
}

// --- The table ---

// "name" or "name edition" -> its text.
static std::map<std::string, std::vector<u8>> ReadTexts()
{
    std::map<std::string, std::vector<u8>> texts;
    std::string source;
    // Without the source the table stays empty, so each later lookup ends in DevcartText's error
    // branch.
    if (!DevcartReadSource("frontend/texts.txt", &source))
        return texts;
    std::istringstream in(source);
    std::string line, name, body;
    int lineNo = 0, startLine = 0;
    // Stores the text gathered so far under the current name. It captures by reference, so it must
    // run before name, body and startLine are changed for the next entry.
    auto finish = [&]() {
        if (name.empty())
            return;
        // Also removes the newline the loop adds after the last line: "NEW GAME\n\n" becomes "NEW
        // GAME".
        while (!body.empty() && body.back() == '\n')
            body.pop_back();
        std::vector<u8> text;
        if (!DevcartEncode(body, &text))
            DevcartError(DevcartSourcePath("frontend/texts.txt") + ":" + std::to_string(startLine) + ": text " + name +
                         " holds a character the game has no code for");
        text.push_back(EOS);
        // A repeated name replaces the earlier text.
        texts[name] = text;
    };
    while (std::getline(in, line))
    {
        lineNo++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skipped even inside a text, so no line of a text can begin with '#'.
        if (!line.empty() && line[0] == '#')
            continue;
        if (!line.empty() && line[0] == '[' && line.back() == ']')
        {
            finish();
            // "[gText_Title linnet]" has 20 characters, so this takes 18 from index 1, keeping the
            // edition as part of the key.
            name = line.substr(1, line.size() - 2);
            body.clear();
            startLine = lineNo;
            continue;
        }
        if (name.empty())
        {
            if (!line.empty())
                DevcartError(DevcartSourcePath("frontend/texts.txt") + ":" + std::to_string(lineNo) +
                             ": text before any [name]");
            continue;
        }
        body += line + "\n";
    }
    // The last text has no header after it to close it.
    finish();
    return texts;
}

std::vector<u8> DevcartText(const std::string &name, int edition)
{
    // The table is read once, on the first call.
    static const std::map<std::string, std::vector<u8>> texts = ReadTexts();
    auto it = texts.find(name + (edition == DEVCART_LINNET ? " linnet" : " kestrel"));
    // The edition's own entry wins; the plain name is only the fallback.
    if (it == texts.end())
        it = texts.find(name);
    if (it != texts.end())
        return it->second;
    DevcartError("no text " + name + " in " + DevcartSourcePath("frontend/texts.txt"));
    return {EOS};
}
