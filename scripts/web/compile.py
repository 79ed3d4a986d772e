#!/usr/bin/python3 -S
"""Compiler launcher for the web Qt's build (qt.sh): compiles one C or C++ file with the very clang
command emcc would run for it, without emcc's own start, about half a second of Python for each of
the Qt's several hundred files. Anything else (a link, a precompiled header, a preprocessing) goes
to emcc unchanged.

emcc's clang command for a set of flags is learnt once, as emcc's own --cflags learns it: emcc
compiles an empty file of the same language with those flags and -v, which prints the command.
It is kept in .emcc-commands/ in the folder the build runs in, named by a checksum of the
compiler and the flags, which the file holds too; the source, the object and the dependency file
are then put in place of the empty file's. Only modules that load in no time are imported before a
command must be learnt."""

import binascii
import os
import sys

SOURCE_ENDINGS = {".c": ".c", ".cc": ".cpp", ".cpp": ".cpp", ".cxx": ".cpp"}
# Options after which emcc may do more than run clang once on the file.
TO_EMCC = {"-x", "-E", "-S", "-M", "-MM", "-emit-llvm", "-###", "-flto", "-v", "--cflags"}


def split(args):
    """The flags, the source, and the output and dependency options, or None for emcc's cases."""
    flags, outputs, sources, compile_only = [], [], [], False
    i = 0
    while i < len(args):
        arg = args[i]
        if arg == "-c":
            compile_only = True
        elif arg in ("-o", "-MT", "-MF", "-MQ") and i + 1 < len(args):
            outputs += [arg, args[i + 1]]
            i += 1
        elif arg in ("-MD", "-MMD"):
            outputs.append(arg)
        elif arg in TO_EMCC or arg.startswith("-flto="):
            return None
        elif not arg.startswith("-") and os.path.splitext(arg)[1] in SOURCE_ENDINGS:
            sources.append(arg)
        else:
            flags.append(arg)
        i += 1
    if not compile_only or len(sources) != 1:
        return None
    return flags, sources[0], outputs


def clang_command(compiler, flags, ending):
    """emcc's clang command for these flags, without the file and its output."""
    # The file: the compiler, the language and the flags, an empty line, the command; one
    # argument a line (none of them holds a line break; the key is refused otherwise).
    key_lines = [compiler, ending] + flags
    if any("\n" in arg for arg in key_lines):
        return None
    key = "\n".join(key_lines)
    store = os.path.join(os.getcwd(), ".emcc-commands")
    path = os.path.join(store, "%08x" % binascii.crc32(key.encode()))
    try:
        with open(path, encoding="utf-8") as f:
            kept_key, _, kept_command = f.read().partition("\n\n")
        if kept_key == key:
            return kept_command.split("\n")
        return None  # another set of flags with the same checksum: emcc itself
    except FileNotFoundError:
        pass
    import shlex
    import subprocess
    import tempfile

    os.makedirs(store, exist_ok=True)
    # emcc prints the command without quoting the flags the way a shell reads them back (a
    # define with quotes loses them), so only emcc's own part is taken from the print: what
    # comes before a mark put first among the flags. The rest must be the flags as given, in
    # order, or emcc itself compiles with these flags.
    mark = "-D__TARVELIO_EMCC_FLAGS_FOLLOW__"
    with tempfile.TemporaryDirectory() as scratch:
        probe = os.path.join(scratch, "probe" + ending)
        target = os.path.join(scratch, "probe.o")
        open(probe, "w").close()
        run = subprocess.run([compiler, mark] + flags + [probe, "-v", "-c", "-o", target],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # emcc prints its clang command first, then clang its own -cc1 command.
        lines = [line for line in run.stderr.splitlines()
                 if "clang" in line and probe in line and " -cc1 " not in line]
        if run.returncode != 0 or len(lines) != 1:
            return None
        parts = shlex.split(lines[0])
    if parts.count(mark) != 1 or not os.path.isabs(parts[0]):
        return None
    at = parts.index(mark)
    command = parts[:at]
    given = [p for p in parts[at + 1:] if p not in ("-c", "-o", "-v", probe, target)]
    unquoted = [f.replace('"', "").replace("'", "") for f in flags]
    if [p.replace('"', "").replace("'", "") for p in given] != unquoted:
        return None
    if any(p in ("-c", "-o", "-v", probe, target) for p in command):
        return None
    command += flags
    with tempfile.NamedTemporaryFile("w", dir=store, delete=False, encoding="utf-8") as f:
        f.write(key + "\n\n" + "\n".join(command))
    os.replace(f.name, path)
    return command


def main():
    compiler, args = sys.argv[1], sys.argv[2:]
    parts = split(args)
    command = None
    if parts is not None:
        flags, source, outputs = parts
        command = clang_command(compiler, flags, SOURCE_ENDINGS[os.path.splitext(source)[1]])
    if command is None:
        os.execv(compiler, [compiler] + args)
    os.execv(command[0], command + ["-c", source] + outputs)


main()
