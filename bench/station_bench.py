"""What the station benchmarks share: a configured data directory to start from, a private
Xvfb screen for runs in a window, and the process figures read from /proc."""
import os
import subprocess
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLK_TCK = os.sysconf("SC_CLK_TCK")


def make_template(zolt):
    """A configured station's data directory: the first-run answers saved, beeps off."""
    keys = os.path.join(TOP, "scripts", "first-run.keys")
    data = tempfile.mkdtemp(prefix="zolt-feed-template-")
    subprocess.run([zolt, "--headless", "--data", data, "--keys", keys, "--run-for", "20",
                    "--tnc", "none", "--clock", "sim"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    config = os.path.join(data, "CFIG843.ZOL")
    with open(config, "rb") as f:
        rows = f.read().split(b"\r\n")
    # Row 20 holds the beeps flag first: beeps off, so that no Morse cue holds the station.
    fields = rows[19].split(b",")
    fields[0] = b"-1"
    rows[19] = b",".join(fields)
    with open(config, "wb") as f:
        f.write(b"\r\n".join(rows))
    return data


def proc_cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def proc_status(pid):
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for row in f:
            key, _, value = row.partition(":")
            out[key] = value.strip()
    return out


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], pass_fds=(w,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def proc_wakeups(pid):
    """Times any thread of the process went to sleep and was woken again, since it started."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for row in f:
                    if row.startswith("voluntary_ctxt_switches:"):
                        total += int(row.split()[1])
        except FileNotFoundError:
            pass
    return total
