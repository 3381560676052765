#!/usr/bin/env python3
"""Checks, outside the program, what the fake token and Pub/Sub peers received.

Usage: check_zarlytics_dump.py DUMP_FOLDER
The folder holds certificate.pem, settings.json, assertions.json (list of texts) and
bodies.json (list of {"topic": ..., "body": text}).
"""
import json
import sys

import jwt
from cryptography import x509


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main(folder):
    certificate = x509.load_pem_x509_certificate(open(folder + "/certificate.pem", "rb").read())
    settings = json.load(open(folder + "/settings.json"))
    assertions = json.load(open(folder + "/assertions.json"))
    bodies = json.load(open(folder + "/bodies.json"))
    if not assertions or not bodies:
        fail("nothing to check")
    for assertion in assertions:
        if "=" in assertion:
            fail("padded assertion")
        header = jwt.get_unverified_header(assertion)
        if header != {"typ": "JWT", "alg": "RS256"} or list(header) != ["typ", "alg"]:
            fail("header %r" % header)
        claims = jwt.decode(assertion, certificate.public_key(), algorithms=["RS256"],
                            audience=settings["tokenUrl"], options={"verify_exp": False, "verify_iat": False})
        if claims["iss"] != settings["clientEmail"] or claims["scope"] != settings["scope"]:
            fail("claims %r" % claims)
        if type(claims["iat"]) is not int or type(claims["exp"]) is not int or claims["exp"] - claims["iat"] != 3300:
            fail("times %r" % claims)
    for entry in bodies:
        body = json.loads(entry["body"])
        if json.dumps(body, separators=(",", ":"), ensure_ascii=False) != entry["body"]:
            fail("body not compact")
        messages = body["messages"]
        if entry["topic"] == "user_event":
            if not isinstance(messages, list) or not 0 < len(messages) <= 61:
                fail("event batch of %r" % type(messages))
            ids = {m["attributes"]["batch_id"] for m in messages}
            if len(ids) != 1 or len(next(iter(ids))) != 32:
                fail("batch ids %r" % ids)
        else:
            if not isinstance(messages, dict):
                fail("user property messages not an object")
            messages = [messages]
        for message in messages:
            for key, value in message["attributes"].items():
                # The A/B texts are refreshed at publish time and may be empty; nothing else is.
                if not isinstance(value, str) or (value == "" and key not in ("ab_test_name", "ab_group_name")):
                    fail("attribute %s = %r" % (key, value))
                if len(value) > 800 or len(value.encode("utf-8")) > 1024:
                    fail("attribute %s too long" % key)
    print("%d assertions, %d bodies: all checks passed" % (len(assertions), len(bodies)))


if __name__ == "__main__":
    main(sys.argv[1])
