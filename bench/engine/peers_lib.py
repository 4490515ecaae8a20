"""What the peer benchmarks share: running a command under /usr/bin/time -v
on chosen cores, and the generated data they convert.
"""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # Debian's, with xlwt and openpyxl


def measure(command, cwd, cores, ok_codes=(0,)):
    """Runs `command` on `cores` under /usr/bin/time -v: (wall s, cpu s, peak MB, ok), ok when it
    exits with one of `ok_codes`."""
    pin = ["taskset", "-c", cores] if shutil.which("taskset") else []
    run = subprocess.run(["/usr/bin/time", "-v"] + pin + command, cwd=cwd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, errors="replace")
    wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", run.stderr)
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
    cpu = sum(float(m) for m in re.findall(r"(?:User|System) time \(seconds\): (\S+)", run.stderr))
    seconds = 0.0
    for part in wall.group(1).split(":"):
        seconds = seconds * 60 + float(part)
    if run.returncode not in ok_codes:
        sys.stderr.write("failed (%d): %s\n%s\n" % (run.returncode, " ".join(command), run.stderr[-2000:]))
    return seconds, cpu, int(peak.group(1)) / 1024.0, run.returncode in ok_codes


def generate(work, label, rows, cols, unique):
    """The CP932 comma-separated file of `rows` x `cols` (peers_data.py), made once and kept in `work`."""
    path = os.path.join(work, "%s%s.csv" % (label, "-unique" if unique else ""))
    if not os.path.exists(path):
        print("generating %s ..." % path, flush=True)
        args = [PYTHON, os.path.join(HERE, "peers_data.py"), str(rows), str(cols), path + ".part"]
        subprocess.run(args + (["--unique"] if unique else []), check=True)
        os.rename(path + ".part", path)
    return path
