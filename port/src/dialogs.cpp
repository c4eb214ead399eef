// The open-file dialog through a desktop dialog program. The program is found
// on PATH and started with an argument vector, so no text of ours is ever
// read by a shell; its standard output carries the chosen path.
#include "pc_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "pc_process.h"

// Runs the program and collects its standard output; true when it exited 0.
static bool RunForOutput(const std::string &program, const std::vector<std::string> &args,
                         std::string *output)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    return PcRunForOutput(program.c_str(), argv.data(), output);
}

bool PcOpenFileDialog(const char *title, const PcFileFilter *filters, int count, char *path,
                      size_t size)
{
    if (size == 0)
        return false;
    std::vector<std::string> args;
    std::string program = PcFindProgram("zenity");
    if (!program.empty())
    {
        args = {"zenity", "--file-selection", std::string("--title=") + title};
        for (int i = 0; i < count; i++)
            args.push_back(std::string("--file-filter=") + filters[i].label + " | " + filters[i].pattern);
        if (path[0] != 0)
            args.push_back(std::string("--filename=") + path);
    }
    else
    {
        program = PcFindProgram("kdialog");
        if (program.empty())
            return false;
        std::string filter;
        for (int i = 0; i < count; i++)
        {
            if (i > 0)
                filter += '\n';
            filter.append(filters[i].pattern).append("|").append(filters[i].label);
        }
        args = {"kdialog", "--title", title, "--getopenfilename", path[0] != 0 ? path : ".", filter};
    }

    std::string chosen;
    if (!RunForOutput(program, args, &chosen))
        return false;
    if (!chosen.empty() && chosen.back() == '\n')
        chosen.pop_back();
    if (chosen.empty() || chosen.size() >= size || chosen.find('\0') != std::string::npos)
        return false;
    memcpy(path, chosen.c_str(), chosen.size() + 1);
    return true;
}
