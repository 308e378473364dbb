// A throw-away certificate authority and a server certificate for 127.0.0.1 and localhost, made
// with the openssl command at every start, so the wss:// listeners need no files from elsewhere.
import { execFile } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

// openssl is always given an argument list, never a shell line, so no folder name can turn into
// a command.
async function openssl(...argv) {
  try {
    await run("openssl", argv, { timeout: 20000 });
  } catch (e) {
    throw new Error(`openssl ${argv[0]} failed: ${e.stderr || e.message}`);
  }
}

const ecKey = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"];

// Writes ca.pem (for the client's --ca-file), server.pem and server.key into dir; returns the
// server's certificate and key. The CA's own key is deleted once it has signed: nothing else can
// ever be signed with a CA the client trusts.
export async function makeCertificates(dir) {
  fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  const p = (name) => path.join(dir, name);
  for (const name of ["ca.key", "server.csr", "ca.srl"]) fs.rmSync(p(name), { force: true });
  fs.writeFileSync(
    p("server.ext"),
    "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n" +
      "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n",
  );
  await openssl("req", "-x509", ...ecKey, "-keyout", p("ca.key"), "-out", p("ca.pem"),
    "-days", "30", "-subj", "/CN=rotlan devserver CA",
    "-addext", "basicConstraints=critical,CA:TRUE",
    "-addext", "keyUsage=critical,keyCertSign,cRLSign");
  await openssl("req", ...ecKey, "-keyout", p("server.key"), "-out", p("server.csr"),
    "-subj", "/CN=127.0.0.1");
  await openssl("x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
    "-CAcreateserial", "-out", p("server.pem"), "-days", "30", "-extfile", p("server.ext"));
  for (const name of ["ca.key", "server.csr", "ca.srl", "server.ext"]) {
    fs.rmSync(p(name), { force: true });
  }
  fs.chmodSync(p("server.key"), 0o600);
  return { cert: fs.readFileSync(p("server.pem")), key: fs.readFileSync(p("server.key")) };
}
